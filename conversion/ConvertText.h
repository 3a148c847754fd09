#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace conversion {

enum class Direction { CelsiusToFahrenheit, FahrenheitToCelsius };

// How converting one text ended.
enum class Outcome {
    Converted,  // the result is the converted value's text
    NotANumber, // the text is not a number; raised as EConvertError
    Overflow,   // the value or its conversion is beyond the double range; raised as EOverflow
};

// The one conversion of the program, for the window's convert command and the batch tool alike:
// parses `source`, narrows its value to a double, applies the direction's formula and formats
// the result with up to 15 significant digits. `result` is replaced by the result's text on
// success, or by the failure's message: "'%s' is not a valid floating point value" quoting the
// whole source, every byte of it, or "Floating point overflow". Nothing is raised, and `result`
// keeps its storage, so converting many texts into one string allocates only while it grows.
// An empty source is not a number; the front ends decide what an empty text means to them.
Outcome ConvertText(Direction direction, std::string_view source, char separator,
                    std::string& result);

// The room WriteConvertedText needs: the longest converted text and what it may write past it.
inline constexpr std::size_t kConvertedTextRoom = 64;

// Where WriteConvertedText writes: kConvertedTextRoom bytes.
using ConvertedTextRoom = std::span<char, kConvertedTextRoom>;

// The same conversion for a caller with its own buffer: writes the converted text at the start
// of `out` and returns the text's end (what lies beyond it in the room is undefined); returns
// nullptr, with nothing written, when the source is not converted, ConvertText telling why.
char* WriteConvertedText(Direction direction, std::string_view source, char separator,
                         ConvertedTextRoom out);

// Raises the failure of converting `source` as the exception the error display shows:
// EConvertError for NotANumber, EOverflow for Overflow.
[[noreturn]] void RaiseConversionFailure(Outcome failure, std::string_view source);

} // namespace conversion
