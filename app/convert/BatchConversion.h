#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace batch {

enum class Direction { CelsiusToFahrenheit, FahrenheitToCelsius };

// One text converted: the converted text, or the error display's text of the failure.
struct Outcome {
    bool ok = true;
    std::string text;
};

Outcome ConvertText(Direction direction, const std::string& text);

// Converts every line of the input ("\n" ends a line and is not part of it) and writes one line
// per input line: the converted text, "error: " and the error text, or an empty line for an
// empty input line. Returns whether every line converted.
bool ConvertLines(Direction direction, std::istream& input, std::ostream& output);

} // namespace batch
