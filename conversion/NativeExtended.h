#pragma once

// The processor's own extended format, where it has one: the x87 long double of x86 holds the
// same 80-bit format as Extended, and with its control word set for it (64-bit precision,
// rounding to nearest with ties to even, every exception masked: ExtendedArithmeticScope) each
// of its basic operations rounds exactly as Extended's does, denormal, infinite and NaN results
// included, without Extended's data-dependent branches. It raises no flags: an overflow leaves
// an infinity, which its callers look for in their results. Used, on x86, instead of Extended
// for all the arithmetic (ExtendedArithmetic.h); QUINDREL_SOFTWARE_EXTENDED leaves it out.

#include "conversion/Extended.h"
#include "conversion/Precondition.h"

#include <compare>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) &&                    \
    __LDBL_MANT_DIG__ == 64 && defined(__GNUC__) && !defined(QUINDREL_SOFTWARE_EXTENDED)
#define QUINDREL_NATIVE_EXTENDED 1
#endif

#ifdef QUINDREL_NATIVE_EXTENDED

namespace conversion {

// The flags of NativeExtended's operations: none are ever raised.
struct UncheckedStatus {
    static constexpr bool overflow = false;
    static constexpr bool invalid = false;
};

class NativeExtended {
public:
    using Status = UncheckedStatus;

    constexpr NativeExtended() = default;
    constexpr explicit NativeExtended(long double value) : value_(value) {}

    // The same bits.
    static NativeExtended FromExtended(Extended value) {
        unsigned char bytes[sizeof(long double)] = {};
        const std::uint64_t significand = value.Significand();
        const unsigned signAndExponent =
            (value.IsNegative() ? 0x8000u : 0u) | static_cast<unsigned>(value.BiasedExponent());
        std::memcpy(bytes, &significand, sizeof significand);
        bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFFu);
        bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
        long double result;
        std::memcpy(&result, bytes, sizeof result);
        return NativeExtended(result);
    }
    Extended ToExtended() const {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value_, sizeof value_);
        std::uint64_t significand;
        std::memcpy(&significand, bytes, sizeof significand);
        const unsigned signAndExponent = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
        return Extended::FromBits((signAndExponent & 0x8000u) != 0,
                                  static_cast<int>(signAndExponent & 0x7FFFu), significand);
    }

    static constexpr NativeExtended Zero(bool negative = false) {
        return NativeExtended(negative ? -0.0L : 0.0L);
    }
    static constexpr NativeExtended Infinity(bool negative = false) {
        return NativeExtended(negative ? -__builtin_huge_vall() : __builtin_huge_vall());
    }
    // Exact.
    static constexpr NativeExtended FromDouble(double value) {
        return NativeExtended(static_cast<long double>(value));
    }
    static constexpr NativeExtended FromUnsigned(std::uint64_t value) {
        return NativeExtended(static_cast<long double>(value));
    }

    long double Value() const { return value_; }

    bool IsNegative() const { return __builtin_signbit(value_) != 0; }
    bool IsZero() const { return value_ == 0; }
    bool IsFinite() const { return __builtin_isfinite(value_) != 0; }
    bool IsInfinity() const { return __builtin_isinf(value_) != 0; }
    bool IsNaN() const { return __builtin_isnan(value_) != 0; }
    // Neither zero, denormal, infinite nor a NaN.
    bool IsNormal() const { return __builtin_isnormal(value_) != 0; }

    // e such that 2^e <= |value| < 2^(e+1); only for finite nonzero values.
    int BinaryExponent() const {
        QUINDREL_EXPECTS(IsFinite() && !IsZero());
        // The exponent field alone, read from the bytes where the processor stores it.
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &value_, sizeof value_);
        const int biased = (bytes[8] | (bytes[9] << 8)) & Extended::kMaxBiasedExponent;
        return biased != 0 ? biased - Extended::kBias : ToExtended().BinaryExponent();
    }
    // Whether |value| < 2^Exponent; false for a NaN.
    template <int Exponent> bool MagnitudeBelowPowerOfTwo() const {
        constexpr long double kPower = [] {
            long double power = 1;
            for (int i = 0; i < Exponent; ++i) {
                power *= 2;
            }
            return power;
        }();
        return __builtin_fabsl(value_) < kPower;
    }

    NativeExtended Negated() const { return NativeExtended(-value_); }
    NativeExtended Abs() const { return NativeExtended(__builtin_fabsl(value_)); }

    // For an integer value from 0 to 2^63 - 1: that integer. Other values give a meaningless
    // number. Adding 2^63 is exact for those integers and leaves the integer in the low bits of
    // the significand, which saves switching the processor's rounding for a conversion.
    std::uint64_t ToUnsignedInteger() const {
        constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;
        return NativeExtended(value_ + 0x1p63L).ToExtended().Significand() - kTwoTo63;
    }

private:
    long double value_ = 0;
};

inline NativeExtended Add(NativeExtended a, NativeExtended b, UncheckedStatus&) {
    return NativeExtended(a.Value() + b.Value());
}
inline NativeExtended Subtract(NativeExtended a, NativeExtended b, UncheckedStatus&) {
    return NativeExtended(a.Value() - b.Value());
}
inline NativeExtended Multiply(NativeExtended a, NativeExtended b, UncheckedStatus&) {
    return NativeExtended(a.Value() * b.Value());
}
inline NativeExtended Divide(NativeExtended a, NativeExtended b, UncheckedStatus&) {
    return NativeExtended(a.Value() / b.Value());
}

// The nearest integer, ties to even; the sign of a zero result is the argument's. Below 2^63
// adding 2^63 leaves no bits below the units, so the addition itself rounds to an integer
// (ties to even); subtracting 2^63 again is exact. From 2^63 on every value is an integer.
inline NativeExtended RoundToInteger(NativeExtended value, UncheckedStatus&) {
    constexpr long double kTwoTo63 = 0x1p63L;
    const long double x = value.Value();
    if (x > 0 && x < kTwoTo63) {
        return NativeExtended((x + kTwoTo63) - kTwoTo63);
    }
    if (x < 0 && x > -kTwoTo63) {
        return NativeExtended(-((-x + kTwoTo63) - kTwoTo63));
    }
    return value; // a zero, an integer already, an infinity or a NaN
}

// Rounds to a double, to nearest with ties to even.
inline double ToDouble(NativeExtended value, UncheckedStatus&) {
    return static_cast<double>(value.Value());
}

inline std::partial_ordering Compare(NativeExtended a, NativeExtended b) {
    return a.Value() <=> b.Value();
}

} // namespace conversion

#endif
