#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace conversion {

// Floating-point errors met by extended operations. The flags are sticky: an operation only
// ever sets them, so one status can collect the errors of a whole computation.
struct ExtendedStatus {
    bool overflow = false;
    bool invalid = false;
    bool divideByZero = false;

    bool Any() const { return overflow || invalid || divideByZero; }
};

// The 80-bit extended floating-point format: sign, 15-bit biased exponent and a 64-bit
// significand with an explicit integer bit. Zero and denormals have the biased exponent 0,
// infinities and NaNs the biased exponent 0x7FFF. Every operation rounds its exact result to
// this format, to nearest with ties to even; results below the normal range become denormal
// or zero silently, results above it become infinity and set `overflow`.
//
// The type is written in portable integer arithmetic, so every compiler and processor gives the
// same bits.
class Extended {
public:
    using Status = ExtendedStatus;

    static constexpr int kBias = 16383;
    static constexpr int kMaxBiasedExponent = 0x7FFF;
    // The significand's bits below its explicit integer bit.
    static constexpr int kFractionBits = 63;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << kFractionBits;

    // Positive zero.
    constexpr Extended() = default;

    static constexpr Extended FromBits(bool negative, int biasedExponent,
                                       std::uint64_t significand) {
        Extended value;
        value.negative_ = negative;
        value.biasedExponent_ = static_cast<std::uint16_t>(biasedExponent & kMaxBiasedExponent);
        value.significand_ = significand;
        return value;
    }
    static constexpr Extended Zero(bool negative = false) { return FromBits(negative, 0, 0); }
    static constexpr Extended Infinity(bool negative = false) {
        return FromBits(negative, kMaxBiasedExponent, kIntegerBit);
    }
    // The NaN an invalid operation produces.
    static constexpr Extended DefaultNaN() {
        return FromBits(true, kMaxBiasedExponent, kIntegerBit | (kIntegerBit >> 1));
    }

    // Exact.
    static Extended FromDouble(double value);
    static constexpr Extended FromUnsigned(std::uint64_t value) {
        if (value == 0) {
            return Zero();
        }
        const int shift = std::countl_zero(value);
        return FromBits(false, kBias + 63 - shift, value << shift);
    }

    bool IsNegative() const { return negative_; }
    int BiasedExponent() const { return biasedExponent_; }
    std::uint64_t Significand() const { return significand_; }

    bool IsZero() const { return biasedExponent_ == 0 && significand_ == 0; }
    bool IsFinite() const { return biasedExponent_ != kMaxBiasedExponent; }
    bool IsInfinity() const { return !IsFinite() && (significand_ << 1) == 0; }
    bool IsNaN() const { return !IsFinite() && (significand_ << 1) != 0; }
    bool IsSignalingNaN() const { return IsNaN() && (significand_ & (kIntegerBit >> 1)) == 0; }

    // e such that 2^e <= |value| < 2^(e+1); only for finite nonzero values.
    int BinaryExponent() const;
    // Whether |value| < 2^Exponent, for Exponent from 1 to 16383; false for a NaN.
    template <int Exponent> bool MagnitudeBelowPowerOfTwo() const {
        static_assert(Exponent >= 1 && Exponent <= kBias);
        return biasedExponent_ < kBias + Exponent;
    }

    Extended Negated() const { return FromBits(!negative_, biasedExponent_, significand_); }
    Extended Abs() const { return FromBits(false, biasedExponent_, significand_); }

    // For an integer value from 0 to 2^64 - 1: that integer. Other values give a meaningless
    // number (never undefined behaviour).
    std::uint64_t ToUnsignedInteger() const;

    friend bool operator==(const Extended&, const Extended&) = delete;

private:
    bool negative_ = false;
    std::uint16_t biasedExponent_ = 0;
    std::uint64_t significand_ = 0;
};

Extended Add(Extended a, Extended b, ExtendedStatus& status);
Extended Subtract(Extended a, Extended b, ExtendedStatus& status);
Extended Multiply(Extended a, Extended b, ExtendedStatus& status);
Extended Divide(Extended a, Extended b, ExtendedStatus& status);

// The nearest integer, ties to even; the sign of a zero result is the argument's.
Extended RoundToInteger(Extended value, ExtendedStatus& status);

// Rounds to a double, to nearest with ties to even. A finite value too large for a double sets
// `overflow` and gives an infinity; values below the double range become denormal or zero.
double ToDouble(Extended value, ExtendedStatus& status);

// IEEE comparison: zeros of either sign are equal, a NaN is unordered with everything.
std::partial_ordering Compare(Extended a, Extended b);

} // namespace conversion
