#pragma once

#include "conversion/Extended.h"

#include <string>
#include <string_view>

namespace conversion {

// Text to extended value: optional spaces, at most one sign, digits with at most one decimal
// separator, an optional exponent ("E" or "e", a sign, digits), optional spaces. Raises
// EConvertError quoting the whole text when it is not such a number or its value leaves the
// extended range. `separator` is the decimal separator.
Extended NumberFromText(const std::string& text, char separator);
// The same without raising: false for a text that is not a number, `value` being left alone.
bool TryNumberFromText(std::string_view text, char separator, Extended& value);

// Extended value to text in general format with 15 significant digits: fixed notation for
// values from 10^-4 up to below 10^15 and scientific notation ("1.8E20", "5.5E-5") otherwise,
// never with trailing zeros, "+" or "-0".
std::string NumberToText(Extended value, char separator);
// The same text appended to `text`.
void AppendNumberText(Extended value, char separator, std::string& text);

} // namespace conversion
