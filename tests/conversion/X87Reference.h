#pragma once

// The hardware extended format of this machine (x87 long double on x86-64), used as the
// reference the portable extended arithmetic is checked against.

#include "conversion/Extended.h"

#include <cfenv>
#include <cstring>

#if defined(__x86_64__) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define QUINDREL_HAVE_X87 1

namespace conversion::testing {

inline long double ToLongDouble(Extended value) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.Significand();
    const unsigned signAndExponent =
        (value.IsNegative() ? 0x8000u : 0u) | static_cast<unsigned>(value.BiasedExponent());
    std::memcpy(bytes, &significand, 8);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

inline Extended FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, 8);
    const unsigned signAndExponent = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    return Extended::FromBits((signAndExponent & 0x8000u) != 0,
                              static_cast<int>(signAndExponent & 0x7FFFu), significand);
}

// The x87 exception flags as an ExtendedStatus.
inline ExtendedStatus HardwareStatus() {
    ExtendedStatus status;
    status.overflow = std::fetestexcept(FE_OVERFLOW) != 0;
    status.invalid = std::fetestexcept(FE_INVALID) != 0;
    status.divideByZero = std::fetestexcept(FE_DIVBYZERO) != 0;
    return status;
}

} // namespace conversion::testing

#endif
