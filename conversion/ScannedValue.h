#pragma once

#include "conversion/DigitWords.h"
#include "conversion/NumberScan.h"
#include "conversion/PowersOfTen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace conversion {

// The value of a scanned number text in the number type `Number` (Extended, or a type with the
// same operations): the digits accumulated as acc = acc * 10 + digit with both steps rounded,
// then the decimal exponent applied by ScaleByPowerOfTenIn. Written once for every number type,
// so each follows the same steps.

// Reads runs of digits into the accumulator. While the accumulator is a small enough integer
// the steps are exact, so they are done in integers then, giving the same bits faster.
template <class Number> class DigitAccumulator {
public:
    void AddRun(std::string_view digits, typename Number::Status& status) {
        std::size_t i = 0;
        const std::size_t length = digits.size();
        if (!inNumber_) {
            std::uint64_t integer = integer_;
            // Eight digits at a time while all eight would be taken one by one below.
            if constexpr (kDigitWordsWork) {
                while (length - i >= 8 && integer < kEightMoreStayExact) {
                    integer = integer * 100'000'000 +
                              EightDigitsValue(LoadEightCharacters(digits.data() + i));
                    i += 8;
                }
            }
            while (i < length && integer <= kLargestExact) {
                integer = integer * 10 + static_cast<std::uint64_t>(digits[i] - '0');
                ++i;
            }
            integer_ = integer;
            if (i == length) {
                return;
            }
            value_ = Number::FromUnsigned(integer_);
            inNumber_ = true;
        }
        for (; i < length; ++i) {
            value_ = Multiply(value_, kTen, status);
            // From 2^68 on a unit in the last place is 32 or more, so adding a digit, less than
            // half of it, rounds back to the same value (and an infinity stays one): the
            // addition is left out there.
            if (value_.template MagnitudeBelowPowerOfTwo<kDigitsNoLongerAdd>()) {
                value_ =
                    Add(value_, Number::FromUnsigned(static_cast<std::uint64_t>(digits[i] - '0')),
                        status);
            }
        }
    }

    Number Value() const { return inNumber_ ? value_ : Number::FromUnsigned(integer_); }

private:
    // Up to this value integer * 10 + 9 stays within 64 bits.
    static constexpr std::uint64_t kLargestExact = (UINT64_MAX - 9) / 10;
    // Below this value eight more digits keep the integer below 10^18, under kLargestExact
    // before each of them.
    static constexpr std::uint64_t kEightMoreStayExact = 10'000'000'000;
    static_assert(kEightMoreStayExact * 100'000'000 <= kLargestExact);
    static constexpr int kDigitsNoLongerAdd = 68;
    static constexpr Number kTen = Number::FromUnsigned(10);

    std::uint64_t integer_ = 0;
    bool inNumber_ = false;
    Number value_;
};

// False when a step overflowed or was invalid, `value` being left alone.
template <class Number> bool ValueOfScannedNumber(const ScannedNumber& scanned, Number& value) {
    typename Number::Status status;
    DigitAccumulator<Number> accumulator;
    accumulator.AddRun(scanned.integerDigits, status);
    accumulator.AddRun(scanned.fractionDigits, status);
    Number scaled = accumulator.Value();
    // Beyond the powers of ten the tables hold, a value divided by them vanishes.
    if (scanned.decimalExponent <= -kPowerOfTenLimit) {
        scaled = Number::Zero();
    } else {
        scaled = ScaleByPowerOfTenIn(scaled, static_cast<int>(scanned.decimalExponent), status);
    }
    // An overflow leaves an infinity, which every later step keeps; the processor's type raises
    // no flags, so the result says it.
    if (status.overflow || status.invalid || !scaled.IsFinite()) {
        return false;
    }
    value = scanned.negative ? scaled.Negated() : scaled;
    return true;
}

} // namespace conversion
