#pragma once

#include "conversion/PowersOfTen.h"
#include "conversion/Precondition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace conversion {

// The significant digits of a finite nonzero value, rounded to at most 15 and without trailing
// zeros, and its decimal exponent: |value| is about 0.d1d2d3... * 10^exponent.
struct Decimal {
    static constexpr int kDigitCount = 18;
    static constexpr int kPrecision = 15;

    // Room beyond the digits, so that any 16 characters from one of the first 16 can be read.
    static constexpr int kRoom = 32;

    std::array<char, kRoom> digits{};
    int count = 0;
    int exponent = 0;
};

// The decimal of a value whose first 18 digits, as an integer below 10^18, are `digits`, the
// value being about 0.digits * 10^exponent. One leading zero (digits below 10^17) is moved out.
Decimal DecimalFromLeadingDigits(std::uint64_t digits, int exponent);

// The longest text LayoutDecimal writes is 40 characters: a sign, 15 digits, a separator and at
// most 15 - 1 zeros, or a sign, "0", a separator, 3 zeros and 15 digits, or a sign, 15 digits, a
// separator, "E-" and 4 digits. It copies in blocks of 16 characters, which may reach past the
// text's end, so it needs this much room.
inline constexpr std::size_t kDecimalTextRoom = 64;

// Writes the decimal in general format (fixed notation for exponents from -3 to 15, scientific
// otherwise) into `out`, which has kDecimalTextRoom bytes of room; returns the text's end. What
// lies in the room beyond it is left undefined.
char* LayoutDecimal(const Decimal& decimal, bool negative, char separator, char* out);

// floor(a / b) for b > 0.
constexpr int FloorDivide(int a, int b) {
    QUINDREL_EXPECTS(b > 0);
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The decimal of a finite nonzero magnitude, in the number type `Number` (Extended, or a type
// with its operations): scaled by a power of ten to 18 digits before the separator, rounded to
// an integer, and those digits rounded half up to 15.
template <class Number> Decimal ToDecimal(Number magnitude) {
    QUINDREL_EXPECTS(magnitude.IsFinite() && !magnitude.IsZero() && !magnitude.IsNegative());
    constexpr std::uint64_t kTenToThe18 = 1'000'000'000'000'000'000u;
    // An estimate of the decimal exponent from the binary one (19728 / 65536 ~ log10 2).
    int exponent = FloorDivide(magnitude.BinaryExponent() * 19728, 65536) + 1;

    typename Number::Status status;
    const Number limit = Number::FromUnsigned(kTenToThe18);
    Number scaled = ScaleByPowerOfTenIn(magnitude, Decimal::kDigitCount - exponent, status);
    scaled = RoundToInteger(scaled, status);
    if (Compare(scaled, limit) >= 0) {
        scaled = Divide(scaled, Number::FromUnsigned(10), status);
        ++exponent;
        // Rounding an integer to an integer gives it back, so only a quotient needs it.
        scaled = RoundToInteger(scaled, status);
    }
    // The estimate keeps the scaled value below 2 * 10^18 before the division above, so it is
    // below 10^18 here: 18 digits, with leading zeros.
    return DecimalFromLeadingDigits(scaled.ToUnsignedInteger(), exponent);
}

// Writes the value's text in general format with 15 significant digits into `out`, which has
// kDecimalTextRoom bytes of room: "NAN", "INF", "-INF", "0", or the decimal laid out. Returns
// the text's end.
template <class Number> char* WriteNumberTextIn(Number value, char separator, char* out) {
    auto put = [&out](std::string_view text) {
        for (const char c : text) {
            *out++ = c;
        }
        return out;
    };
    if (value.IsNaN()) {
        return put("NAN");
    }
    if (value.IsInfinity()) {
        return put(value.IsNegative() ? "-INF" : "INF");
    }
    if (value.IsZero()) {
        return put("0");
    }
    return LayoutDecimal(ToDecimal(value.Abs()), value.IsNegative(), separator, out);
}

// The same text appended to `text`.
template <class Number> void AppendNumberTextIn(Number value, char separator, std::string& text) {
    std::array<char, kDecimalTextRoom> buffer;
    const char* end = WriteNumberTextIn(value, separator, buffer.data());
    text.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

} // namespace conversion
