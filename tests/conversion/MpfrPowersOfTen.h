#pragma once

// Powers of ten rounded to 64-bit significands by MPFR, an independent reference for the
// program's power-of-ten table.

#include <mpfr.h>

namespace conversion::testing {

// 10^n rounded to nearest (ties to even) at 64-bit precision, as a long double (exact, since
// long double has a 64-bit significand on this machine).
inline long double MpfrPowerOfTen(long n) {
    mpfr_t power;
    mpfr_init2(power, 64);
    mpfr_ui_pow_ui(power, 10, static_cast<unsigned long>(n), MPFR_RNDN);
    const long double result = mpfr_get_ld(power, MPFR_RNDN);
    mpfr_clear(power);
    return result;
}

} // namespace conversion::testing
