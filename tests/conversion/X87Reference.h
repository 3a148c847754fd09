#pragma once

// The hardware extended format of this machine (x87 long double on x86-64), used as the
// reference the portable extended arithmetic is checked against.

#include "conversion/Extended.h"

#include <cfenv>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define QUINDREL_HAVE_X87 1
#endif

// Opens a test that compares with the x87. On a machine without it the test is reported as
// skipped, never as passed.
#ifdef QUINDREL_HAVE_X87
#define QUINDREL_SKIP_WITHOUT_X87() static_cast<void>(0)
#else
#define QUINDREL_SKIP_WITHOUT_X87()                                                                \
    GTEST_SKIP() << "this machine has no x87 extended format to compare with"
#endif

namespace conversion::testing {

// The buffers hold at least the x87 format's ten bytes, so that these compile on every
// machine; only on the x87 do they mean anything, and the tests using them skip elsewhere.
constexpr std::size_t kX87Bytes = sizeof(long double) > 10 ? sizeof(long double) : 10;

inline long double ToLongDouble(Extended value) {
    unsigned char bytes[kX87Bytes] = {};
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
    unsigned char bytes[kX87Bytes] = {};
    std::memcpy(bytes, &value, sizeof value);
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
