#pragma once

#include "conversion/ExtendedArithmetic.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace conversion {

// Text to extended value: optional spaces, at most one sign, digits with at most one decimal
// separator, an optional exponent ("E" or "e", a sign, digits), optional spaces. Raises
// EConvertError quoting the whole text when it is not such a number or its value leaves the
// extended range. `separator` is the decimal separator.
ExtendedValue NumberFromText(const std::string& text, char separator);
// The same without raising: false for a text that is not a number, `value` being left alone.
bool TryNumberFromText(std::string_view text, char separator, ExtendedValue& value);

// Extended value to text in general format with 15 significant digits: fixed notation for
// values from 10^-4 up to below 10^15 and scientific notation ("1.8E20", "5.5E-5") otherwise,
// never with trailing zeros, "+" or "-0".
std::string NumberToText(ExtendedValue value, char separator);
// The same text appended to `text`.
void AppendNumberText(ExtendedValue value, char separator, std::string& text);

// The room WriteNumberText needs: the longest text and what it may write past it.
inline constexpr std::size_t kNumberTextRoom = 64;
using NumberTextRoom = std::span<char, kNumberTextRoom>;
// The same text written at the start of `out`, for a caller with its own buffer; returns the
// text's end (what lies beyond it in the room is undefined).
char* WriteNumberText(ExtendedValue value, char separator, NumberTextRoom out);

} // namespace conversion
