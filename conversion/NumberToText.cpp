#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace conversion {

namespace {

constexpr int kDigitCount = 18;
constexpr int kPrecision = 15;
constexpr std::uint64_t kTenToThe18 = 1'000'000'000'000'000'000u;
constexpr Extended kTen = Extended::FromUnsigned(10);

// floor(a / b) for b > 0.
int FloorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The significant digits of a finite nonzero value, rounded to at most 15 and without trailing
// zeros, and its decimal exponent: |value| is about 0.d1d2d3... * 10^exponent.
struct Decimal {
    std::array<char, kDigitCount> digits{};
    int count = 0;
    int exponent = 0;
};

Decimal ToDecimal(Extended magnitude) {
    Decimal decimal;
    // An estimate of the decimal exponent from the binary one (19728 / 65536 ~ log10 2).
    decimal.exponent = FloorDivide(magnitude.BinaryExponent() * 19728, 65536) + 1;

    ExtendedStatus status;
    const Extended limit = Extended::FromUnsigned(kTenToThe18);
    Extended scaled = ScaleByPowerOfTen(magnitude, kDigitCount - decimal.exponent, status);
    scaled = RoundToInteger(scaled, status);
    if (Compare(scaled, limit) >= 0) {
        scaled = Divide(scaled, kTen, status);
        ++decimal.exponent;
    }
    scaled = RoundToInteger(scaled, status);

    // The estimate keeps the scaled value below 2 * 10^18 before the division above, so it is
    // below 10^18 here and has at most 18 digits.
    std::uint64_t integer = scaled.ToUnsignedInteger();
    for (int i = kDigitCount - 1; i >= 0; --i) {
        decimal.digits[i] = static_cast<char>('0' + integer % 10);
        integer /= 10;
    }

    // For a few binary exponents, all of them below 10^-200 or beyond the double range, the
    // estimate above is one too large and the digits start with a zero; they are moved up so
    // that the text starts with a significant digit.
    if (decimal.digits[0] == '0') {
        for (int i = 0; i + 1 < kDigitCount; ++i) {
            decimal.digits[i] = decimal.digits[i + 1];
        }
        decimal.digits[kDigitCount - 1] = '0';
        --decimal.exponent;
    }

    // Round half up to 15 digits.
    if (decimal.digits[kPrecision] >= '5') {
        int i = kPrecision - 1;
        while (i >= 0 && decimal.digits[i] == '9') {
            decimal.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++decimal.digits[i];
        } else {
            decimal.digits[0] = '1';
            ++decimal.exponent;
        }
    }
    decimal.count = kPrecision;
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0') {
        --decimal.count;
    }
    return decimal;
}

void AppendLayout(const Decimal& decimal, bool negative, char separator, std::string& text) {
    if (negative) {
        text += '-';
    }
    const int e = decimal.exponent;
    const char* digits = decimal.digits.data();
    if (e >= 1 && e <= kPrecision) {
        const int whole = e < decimal.count ? e : decimal.count;
        text.append(digits, digits + whole);
        text.append(static_cast<std::size_t>(e - whole), '0');
        if (decimal.count > e) {
            text += separator;
            text.append(digits + e, digits + decimal.count);
        }
    } else if (e >= -3 && e <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-e), '0');
        text.append(digits, digits + decimal.count);
    } else {
        text += digits[0];
        if (decimal.count > 1) {
            text += separator;
            text.append(digits + 1, digits + decimal.count);
        }
        text += 'E';
        const int shown = e - 1;
        if (shown < 0) {
            text += '-';
        }
        // |E - 1| stays below 5000 for every extended value: at most four digits.
        std::array<char, 8> exponentDigits{};
        std::size_t start = exponentDigits.size();
        int rest = shown < 0 ? -shown : shown;
        do {
            exponentDigits[--start] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        text.append(exponentDigits.data() + start, exponentDigits.data() + exponentDigits.size());
    }
}

} // namespace

std::string NumberToText(Extended value) {
    return NumberToText(value, DecimalSeparator());
}

std::string NumberToText(Extended value, char separator) {
    std::string text;
    AppendNumberText(value, separator, text);
    return text;
}

void AppendNumberText(Extended value, char separator, std::string& text) {
    if (value.IsNaN()) {
        text += "NAN";
    } else if (value.IsInfinity()) {
        text += value.IsNegative() ? "-INF" : "INF";
    } else if (value.IsZero()) {
        text += '0';
    } else {
        AppendLayout(ToDecimal(value.Abs()), value.IsNegative(), separator, text);
    }
}

} // namespace conversion
