#include "conversion/ConversionErrors.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace conversion {

namespace {

constexpr Extended kTen = Extended::FromUnsigned(10);
// The biased exponent of 2^68.
constexpr int kDigitsNoLongerAdd = Extended::kBias + 68;

// Exponents are read up to the digit that brings them to this value or above.
constexpr int kExponentLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads runs of digits into the accumulator, acc = acc * 10 + digit with both steps rounded.
// While the accumulator is a small enough integer the steps are exact, so they are done in
// integers then, giving the same bits faster.
class DigitAccumulator {
public:
    // Adds the digits of text from position i up to the first character that is not a digit;
    // returns that position.
    std::size_t AddRun(std::string_view text, std::size_t i) {
        const std::size_t length = text.size();
        if (!inExtended_) {
            std::uint64_t integer = integer_;
            while (i < length && IsDigit(text[i]) && integer <= kLargestExact) {
                integer = integer * 10 + static_cast<std::uint64_t>(text[i] - '0');
                ++i;
            }
            integer_ = integer;
            if (i == length || !IsDigit(text[i])) {
                return i;
            }
            value_ = Extended::FromUnsigned(integer_);
            inExtended_ = true;
        }
        for (; i < length && IsDigit(text[i]); ++i) {
            AddInExtended(text[i] - '0');
        }
        return i;
    }

    Extended Value() const { return inExtended_ ? value_ : Extended::FromUnsigned(integer_); }
    ExtendedStatus& Status() { return status_; }

private:
    // Up to this value integer * 10 + 9 stays within 64 bits.
    static constexpr std::uint64_t kLargestExact = (UINT64_MAX - 9) / 10;

    void AddInExtended(int digit) {
        value_ = Multiply(value_, kTen, status_);
        // From 2^68 on a unit in the last place is 32 or more, so adding a digit, less than half
        // of it, rounds back to the same value (and an infinity stays one): the addition is
        // left out there.
        if (value_.BiasedExponent() < kDigitsNoLongerAdd) {
            value_ = conversion::Add(
                value_, Extended::FromUnsigned(static_cast<std::uint64_t>(digit)), status_);
        }
    }

    std::uint64_t integer_ = 0;
    bool inExtended_ = false;
    Extended value_;
    ExtendedStatus status_;
};

} // namespace

Extended NumberFromText(const std::string& text) {
    return NumberFromText(text, DecimalSeparator());
}

Extended NumberFromText(const std::string& text, char separator) {
    Extended value;
    if (!TryNumberFromText(text, separator, value)) {
        throw EConvertError(text);
    }
    return value;
}

bool TryNumberFromText(std::string_view text, char separator, Extended& value) {
    const std::size_t length = text.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < length && text[i] == ' ') {
            ++i;
        }
    };

    skipSpaces();
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitAccumulator accumulator;
    bool consumed = false;
    std::int64_t decimalExponent = 0;
    const std::size_t integerEnd = accumulator.AddRun(text, i);
    consumed = integerEnd != i;
    i = integerEnd;
    if (i < length && text[i] == separator) {
        consumed = true;
        ++i;
        const std::size_t fractionEnd = accumulator.AddRun(text, i);
        decimalExponent -= static_cast<std::int64_t>(fractionEnd - i);
        i = fractionEnd;
    }
    if (!consumed) {
        return false;
    }

    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < length && IsDigit(text[i]) && exponent < kExponentLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        decimalExponent += negativeExponent ? -exponent : exponent;
    }

    skipSpaces();
    if (i != length) {
        return false;
    }

    ExtendedStatus& status = accumulator.Status();
    Extended scaled = accumulator.Value();
    // Beyond the powers of ten the tables hold, a value divided by them vanishes.
    if (decimalExponent <= -kPowerOfTenLimit) {
        scaled = Extended::Zero();
    } else {
        scaled = ScaleByPowerOfTen(scaled, static_cast<int>(decimalExponent), status);
    }
    if (status.overflow || status.invalid) {
        return false;
    }
    value = negative ? scaled.Negated() : scaled;
    return true;
}

} // namespace conversion
