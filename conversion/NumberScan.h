#pragma once

#include <cstdint>
#include <string_view>

namespace conversion {

// The parts of a number text, read without any arithmetic: the sign, the digits before and
// after the decimal separator, and the decimal exponent that applies to all those digits taken
// as one integer (the written exponent minus the count of digits after the separator).
struct ScannedNumber {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t decimalExponent = 0;
};

// Reads a number text: optional spaces, at most one sign, digits with at most one decimal
// separator (at least a digit or the separator), an optional exponent ("E" or "e", a sign,
// digits), optional spaces. The exponent's digits are read until it reaches 500 or more; any
// digit left after that makes the text invalid. False for a text that is not such a number,
// `scanned` being left alone.
bool ScanNumberText(std::string_view text, char separator, ScannedNumber& scanned);

} // namespace conversion
