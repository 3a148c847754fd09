#include "conversion/Extended.h"

#include "conversion/Precondition.h"
#include "conversion/WideInteger.h"

#include <bit>
#include <utility>

namespace conversion {

namespace {

// The top fraction bit, just below the integer bit; setting it makes a NaN quiet.
constexpr std::uint64_t kQuietBit = Extended::kIntegerBit >> 1;

// The double's layout: a sign bit, an 11-bit biased exponent and a 52-bit fraction with an
// implicit integer bit. Its significand has kDoubleFractionBits + 1 bits.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleSignShift = 63;
constexpr int kDoubleMaxBiasedExponent = 0x7FF;
constexpr int kDoubleBias = 1023;
// The exponent of the smallest normal double, -1022; below it a double has fewer significant bits.
constexpr int kDoubleMinExponent = 1 - kDoubleBias;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << (kDoubleFractionBits - 1);
// A denormal double is its fraction times 2 to this power.
constexpr int kDoubleDenormalScale = kDoubleMinExponent - kDoubleFractionBits;
// How far the extended significand reaches below the double's.
constexpr int kFractionBitsBeyondDouble = Extended::kFractionBits - kDoubleFractionBits;

// A finite nonzero value taken apart: significand with its top bit set and an exponent that is
// not limited to the format's range. The value is significand * 2^(exponent - bias - 63).
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// The value must be finite and not zero: a zero significand would give a shift of 64, which is
// undefined. The smallest denormal, significand 1, becomes 2^63 with exponent 1 - 63 = -62.
Unpacked Unpack(Extended value) {
    std::uint64_t significand = value.Significand();
    int exponent = value.BiasedExponent();
    if (exponent == 0) {
        // Denormal: the exponent field 0 means the same scale as 1.
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent = 1 - shift;
    }
    return {value.IsNegative(), exponent, significand};
}

// Rounds hi:lo * 2^(exponent - bias - 127), hi having its top bit set, to the format.
Extended RoundAndPack(bool negative, int exponent, Wide128 bits, ExtendedStatus& status) {
    // Too small for a normal number: the bits move down to the fixed denormal scale before the
    // rounding, so that the value is rounded only once. The jamming shift keeps a trace of what
    // falls off the end for the sticky test.
    if (exponent <= 0) {
        bits = ShiftRightJam(bits, 1 - exponent);
        exponent = 0;
    }
    const bool roundBit = (bits.lo >> 63) != 0;
    const bool sticky = (bits.lo << 1) != 0;
    std::uint64_t significand = bits.hi;
    // The round bit alone is an exact tie, which goes to the even significand; with any sticky bit
    // the value is past the tie and goes up.
    if (roundBit && (sticky || (significand & 1) != 0)) {
        ++significand;
        // A significand of all ones wrapped to 0: the true result is 2^64, which is the integer
        // bit alone at the next exponent.
        if (significand == 0) {
            significand = Extended::kIntegerBit;
            ++exponent;
        }
    }
    if (exponent == 0 && (significand & Extended::kIntegerBit) != 0) {
        exponent = 1; // a denormal that rounded up to the smallest normal
    }
    // Tested after the rounding, so that a carry out of the largest finite value also counts as
    // overflow.
    if (exponent >= Extended::kMaxBiasedExponent) {
        status.overflow = true;
        return Extended::Infinity(negative);
    }
    return Extended::FromBits(negative, exponent, significand);
}

// The result for operations with a NaN operand: the NaN made quiet (the first one if both are).
Extended PropagateNaN(Extended a, Extended b, ExtendedStatus& status) {
    // Either operand raises the flag, even when the NaN returned is the other one.
    if (a.IsSignalingNaN() || b.IsSignalingNaN()) {
        status.invalid = true;
    }
    const Extended nan = a.IsNaN() ? a : b;
    return Extended::FromBits(nan.IsNegative(), nan.BiasedExponent(),
                              nan.Significand() | kQuietBit);
}

Extended Invalid(ExtendedStatus& status) {
    status.invalid = true;
    return Extended::DefaultNaN();
}

} // namespace

// Exact for every finite double, so no status is needed: the fraction only moves up by 11 bits,
// and denormal doubles become normal here. A signaling NaN comes out quiet without a flag.
Extended Extended::FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> kDoubleSignShift) != 0;
    const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleMaxBiasedExponent);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (exponent == kDoubleMaxBiasedExponent) {
        if (fraction == 0) {
            return Infinity(negative);
        }
        return FromBits(negative, kMaxBiasedExponent,
                        kIntegerBit | kQuietBit | (fraction << kFractionBitsBeyondDouble));
    }
    if (exponent == 0) {
        if (fraction == 0) {
            return Zero(negative);
        }
        // The leading one is moved up to the integer bit and the exponent lowered to match. The
        // smallest double, fraction 1, has shift 63 and gets the exponent kBias + 63 - 1074 - 63,
        // that is 2^-1074.
        const int shift = std::countl_zero(fraction);
        return FromBits(negative, kBias + kFractionBits + kDoubleDenormalScale - shift,
                        fraction << shift);
    }
    return FromBits(negative, exponent - kDoubleBias + kBias,
                    kIntegerBit | (fraction << kFractionBitsBeyondDouble));
}

// The e for which 2^e <= |value| < 2^(e + 1), denormals included: 8 gives 3, and 0.75 gives -1.
int Extended::BinaryExponent() const {
    QUINDREL_EXPECTS(IsFinite() && !IsZero());
    return Unpack(*this).exponent - kBias;
}

// Drops the fraction and ignores the sign; a magnitude below 1 or from 2^64 on gives 0, as do NaN
// and infinity. For 10 the exponent is 3, and the significand shifted right by 60 is 10. ToDecimal
// rounds to an integer first, so it loses nothing here.
std::uint64_t Extended::ToUnsignedInteger() const {
    if (!IsFinite() || IsZero()) {
        return 0;
    }
    const int exponent = BinaryExponent();
    if (exponent < 0 || exponent > 63) {
        return 0;
    }
    return significand_ >> (63 - exponent);
}

Extended Add(Extended a, Extended b, ExtendedStatus& status) {
    if (a.IsNaN() || b.IsNaN()) {
        return PropagateNaN(a, b, status);
    }
    if (a.IsInfinity() || b.IsInfinity()) {
        if (a.IsInfinity() && b.IsInfinity() && a.IsNegative() != b.IsNegative()) {
            return Invalid(status);
        }
        return a.IsInfinity() ? a : b;
    }
    // Two zeros give -0 only when both are negative.
    if (a.IsZero() && b.IsZero()) {
        return Extended::Zero(a.IsNegative() && b.IsNegative());
    }
    if (b.IsZero()) {
        return a;
    }
    if (a.IsZero()) {
        return b;
    }

    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    // The larger magnitude goes first: the alignment shift is then not negative, the difference
    // below cannot wrap, and the result takes the sign of x.
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
    }
    const Wide128 larger{x.significand, 0};
    const Wide128 smaller = ShiftRightJam(Wide128{y.significand, 0}, x.exponent - y.exponent);

    if (x.negative == y.negative) {
        bool carry = false;
        Wide128 sum = AddWide(larger, smaller, carry);
        int exponent = x.exponent;
        // The carry is the sum's 129th bit; after the shift it is put back as the top bit. For 1 +
        // 1 the two significands of 2^63 wrap to 0 with a carry, giving 2^63 one exponent up,
        // which is 2.
        if (carry) {
            sum = ShiftRightJam(sum, 1);
            sum.hi |= Extended::kIntegerBit;
            ++exponent;
        }
        return RoundAndPack(x.negative, exponent, sum, status);
    }

    Wide128 difference = SubtractWide(larger, smaller);
    if (difference.hi == 0 && difference.lo == 0) {
        return Extended::Zero(); // exact cancellation gives +0 when rounding to nearest
    }
    // Brings the top bit back up, as RoundAndPack needs. A shift of more than one place occurs
    // only when the exponents differ by at most 1, and then the alignment lost no bits, so no
    // jammed bit is moved up into the significand.
    const int shift = CountLeadingZeros(difference);
    difference = ShiftLeftWide(difference, shift);
    return RoundAndPack(x.negative, x.exponent - shift, difference, status);
}

Extended Subtract(Extended a, Extended b, ExtendedStatus& status) {
    if (b.IsNaN()) {
        return Add(a, b, status); // a NaN keeps its sign
    }
    return Add(a, b.Negated(), status);
}

Extended Multiply(Extended a, Extended b, ExtendedStatus& status) {
    if (a.IsNaN() || b.IsNaN()) {
        return PropagateNaN(a, b, status);
    }
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinity() || b.IsInfinity()) {
        // Infinity times zero has no value; this must come before the zero test below, which would
        // answer zero.
        if (a.IsZero() || b.IsZero()) {
            return Invalid(status);
        }
        return Extended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) {
        return Extended::Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    Wide128 product = MultiplyWide(x.significand, y.significand);
    // Two significands from 2^63 up give a product from 2^126 up, so its top bit is bit 127 or
    // 126. The exponent assumes bit 127: 1.5 * 1.5 = 2.25 fits that, while 1 * 1 gives 2^126 and
    // is shifted up once.
    int exponent = x.exponent + y.exponent - Extended::kBias + 1;
    if ((product.hi & Extended::kIntegerBit) == 0) {
        product = ShiftLeftWide(product, 1);
        --exponent;
    }
    return RoundAndPack(negative, exponent, product, status);
}

Extended Divide(Extended a, Extended b, ExtendedStatus& status) {
    if (a.IsNaN() || b.IsNaN()) {
        return PropagateNaN(a, b, status);
    }
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinity()) {
        return b.IsInfinity() ? Invalid(status) : Extended::Infinity(negative);
    }
    if (b.IsInfinity()) {
        return Extended::Zero(negative);
    }
    if (b.IsZero()) {
        if (a.IsZero()) {
            return Invalid(status);
        }
        status.divideByZero = true;
        return Extended::Infinity(negative);
    }
    if (a.IsZero()) {
        return Extended::Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // The quotient's 64 bits come from dividing the dividend placed so that they land in
    // [2^63, 2^64); the remainder gives the rounding and sticky bits.
    Wide128 dividend;
    int exponent = x.exponent - y.exponent + Extended::kBias;
    // Either way the dividend's high half is below the divisor, so the quotient fits 64 bits, and
    // its top bit is set. For 1 / 3 the dividend's significand is the smaller one, and the
    // exponent ends at kBias - 2: 1.333 * 2^-2.
    if (x.significand >= y.significand) {
        dividend = {x.significand >> 1, x.significand << 63};
    } else {
        dividend = {x.significand, 0};
        --exponent;
    }
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideWide(dividend, y.significand, remainder);
    // Stands for the remainder as a fraction of the divisor: above half, exactly half, or below
    // half but not zero. Comparing with the other part avoids doubling the remainder, which could
    // overflow. The lone 1 still matters when RoundAndPack shifts a denormal result.
    std::uint64_t rest = 0;
    if (remainder != 0) {
        const std::uint64_t otherPart = y.significand - remainder;
        if (remainder > otherPart) {
            rest = Extended::kIntegerBit | 1;
        } else if (remainder == otherPart) {
            rest = Extended::kIntegerBit;
        } else {
            rest = 1;
        }
    }
    return RoundAndPack(negative, exponent, Wide128{quotient, rest}, status);
}

Extended RoundToInteger(Extended value, ExtendedStatus& status) {
    if (value.IsNaN()) {
        return PropagateNaN(value, value, status);
    }
    if (!value.IsFinite() || value.IsZero()) {
        return value;
    }
    const int exponent = value.BinaryExponent();
    // From 2^63 on, the significand's lowest bit is worth at least 1, so there is no fraction to
    // round.
    if (exponent >= 63) {
        return value;
    }
    // Below one half in magnitude. Values from 0.5 up to 1 have exponent -1 and go on, as they may
    // round to 1.
    if (exponent < -1) {
        return Extended::Zero(value.IsNegative());
    }
    const std::uint64_t significand = Unpack(value).significand;
    const int shift = 63 - exponent; // 1 to 64
    // A shift by 64 is undefined on a 64-bit integer, so that case is written out: no integer
    // part, and the whole significand is fraction. For 2.5 the shift is 62, the integer 2 and the
    // fraction exactly half.
    std::uint64_t integer = shift == 64 ? 0 : significand >> shift;
    const std::uint64_t fraction = shift == 64 ? significand : significand << (64 - shift);
    const std::uint64_t half = Extended::kIntegerBit;
    if (fraction > half || (fraction == half && (integer & 1) != 0)) {
        ++integer;
    }
    if (integer == 0) {
        return Extended::Zero(value.IsNegative());
    }
    const Extended magnitude = Extended::FromUnsigned(integer);
    return value.IsNegative() ? magnitude.Negated() : magnitude;
}

// Rounds once from 64 significant bits to the double's 53, or to fewer for a denormal. A value too
// large becomes an infinity of its sign with the overflow flag set, which ConvertInExtended tests.
double ToDouble(Extended value, ExtendedStatus& status) {
    constexpr std::uint64_t kInfinityBits = std::uint64_t{kDoubleMaxBiasedExponent}
                                            << kDoubleFractionBits;
    std::uint64_t bits = value.IsNegative() ? std::uint64_t{1} << kDoubleSignShift : 0;
    if (value.IsNaN()) {
        if (value.IsSignalingNaN()) {
            status.invalid = true;
        }
        // The payload's top fraction bits, below the extended integer bit.
        bits |= kInfinityBits | kDoubleQuietBit |
                ((value.Significand() << 1) >> (kFractionBitsBeyondDouble + 1));
    } else if (value.IsInfinity()) {
        bits |= kInfinityBits;
    } else if (!value.IsZero()) {
        const Unpacked x = Unpack(value);
        int exponent = x.exponent - Extended::kBias;
        // Keep all the significand's bits for a normal double, fewer for a denormal one.
        const int shift = exponent >= kDoubleMinExponent
                              ? kFractionBitsBeyondDouble
                              : kFractionBitsBeyondDouble + (kDoubleMinExponent - exponent);
        // For 1.0 the shift is 11 and leaves 2^52, the double's implicit bit. For 2^-1074 it is 11
        // + 52 = 63 and leaves 1, the smallest denormal's fraction.
        const Wide128 kept = ShiftRightJam(Wide128{x.significand, 0}, shift);
        // kept.hi holds the double's significand, kept.lo the bits shifted out, jammed.
        std::uint64_t mantissa = kept.hi;
        const bool roundBit = (kept.lo >> 63) != 0;
        const bool sticky = (kept.lo << 1) != 0;
        if (roundBit && (sticky || (mantissa & 1) != 0)) {
            ++mantissa;
        }
        if (exponent >= kDoubleMinExponent) {
            // Rounding carried to 2^53, one bit too many: half of it at the next exponent is the
            // same value.
            if (mantissa == (std::uint64_t{1} << (kDoubleFractionBits + 1))) {
                mantissa >>= 1;
                ++exponent;
            }
            // Checked after the carry, so that a value just under 2^1024 that rounds up to it
            // overflows too.
            if (exponent > kDoubleBias) {
                status.overflow = true;
                bits |= kInfinityBits;
            } else {
                bits |=
                    (static_cast<std::uint64_t>(exponent + kDoubleBias) << kDoubleFractionBits) |
                    (mantissa & kDoubleFractionMask);
            }
        } else {
            // Denormal: a carry into the exponent field makes it the smallest normal by itself.
            bits |= mantissa;
        }
    }
    return std::bit_cast<double>(bits);
}

std::partial_ordering Compare(Extended a, Extended b) {
    if (a.IsNaN() || b.IsNaN()) {
        return std::partial_ordering::unordered;
    }
    // Must come before the sign test, which would put -0 below +0.
    if (a.IsZero() && b.IsZero()) {
        return std::partial_ordering::equivalent;
    }
    if (a.IsNegative() != b.IsNegative()) {
        return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Exponent first, then significand: this orders denormals below normal numbers and infinity
    // above every finite value.
    auto magnitude = [](Extended v) { return std::pair{v.BiasedExponent(), v.Significand()}; };
    const auto order = magnitude(a) <=> magnitude(b);
    if (order == 0) {
        return std::partial_ordering::equivalent;
    }
    const bool aLarger = order > 0;
    // Between two negative values the larger magnitude is the lesser: for -3 and -2, a is larger
    // and negative, so the answer is less.
    return aLarger != a.IsNegative() ? std::partial_ordering::greater : std::partial_ordering::less;
}

} // namespace conversion
