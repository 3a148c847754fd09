#include "conversion/ConversionErrors.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/PowersOfTen.h"

#include <cstddef>
#include <cstdint>

namespace conversion {

namespace {

constexpr Extended kTen = Extended::FromUnsigned(10);

// Exponents are read up to the digit that brings them to this value or above.
constexpr int kExponentLimit = 500;
// Scaling by 10^n for n at or below this gives 0.
constexpr std::int64_t kVanishingExponent = -5120;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits into the accumulator, acc = acc * 10 + digit with both steps rounded.
// While the accumulator is a small enough integer the steps are exact, so they are done in
// integers then, giving the same bits faster.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (!inExtended_) {
            if (integer_ <= (UINT64_MAX - 9) / 10) {
                integer_ = integer_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            value_ = Extended::FromUnsigned(integer_);
            inExtended_ = true;
        }
        value_ = Multiply(value_, kTen, status_);
        value_ = conversion::Add(value_, Extended::FromUnsigned(static_cast<std::uint64_t>(digit)),
                                 status_);
    }

    Extended Value() const { return inExtended_ ? value_ : Extended::FromUnsigned(integer_); }
    ExtendedStatus& Status() { return status_; }

private:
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
    const std::size_t length = text.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < length && text[i] == ' ') {
            ++i;
        }
    };
    auto invalid = [&] { return EConvertError(text); };

    skipSpaces();
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitAccumulator accumulator;
    bool consumed = false;
    std::int64_t decimalExponent = 0;
    while (i < length && IsDigit(text[i])) {
        accumulator.Add(text[i] - '0');
        consumed = true;
        ++i;
    }
    if (i < length && text[i] == separator) {
        consumed = true;
        ++i;
        while (i < length && IsDigit(text[i])) {
            accumulator.Add(text[i] - '0');
            --decimalExponent;
            ++i;
        }
    }
    if (!consumed) {
        throw invalid();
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
        throw invalid();
    }

    ExtendedStatus& status = accumulator.Status();
    Extended value = accumulator.Value();
    if (decimalExponent <= kVanishingExponent) {
        value = Extended::Zero();
    } else {
        value = ScaleByPowerOfTen(value, static_cast<int>(decimalExponent), status);
    }
    if (status.overflow || status.invalid) {
        throw invalid();
    }
    return negative ? value.Negated() : value;
}

} // namespace conversion
