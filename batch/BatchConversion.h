#pragma once

#include "batch/BufferedOutput.h"
#include "batch/LineInput.h"

#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"

#include <string>
#include <string_view>

namespace batch {

// How converting one text ended.
enum class TextOutcome {
    Converted,  // the result is the converted value's text
    NotANumber, // the text is not a number (the window raises EConvertError)
    Overflow,   // the value or its conversion is beyond the double range (EOverflow)
};

// Converts one text the way the window's convert command does, with the same operations
// (NumberFromText, narrowing to a double, the direction's formula, NumberToText), without
// raising: the converted text is written at the start of `out`, and `end` set to its end.
TextOutcome WriteConvertedText(conversion::Direction direction, std::string_view text,
                               char separator, conversion::NumberTextRoom out, char*& end);

// The same conversion as a string: the converted text, or the failure's message as the error
// box shows it before its full stop, quoting the whole text.
TextOutcome ConvertText(conversion::Direction direction, std::string_view text, char separator,
                        std::string& result);

// How converting the lines of an input came out.
enum class LinesOutcome {
    AllConverted,     // every line converted or empty
    SomeNotConverted, // at least one line was not a number or overflowed
    InputFailed,      // the input could not be read; the lines before were converted
    LineTooLong,      // a line did not fit in memory; the lines before were converted
    OutOfMemory,      // memory ran out for a line's error line; the lines before were converted
    OutputFailed,     // a write failed; converting stopped there
};

// Converts every line of the input and writes one line per input line: the converted text,
// "error: " and the error display's text of the failure, or an empty line for an empty input
// line. The output is flushed when the input would make it wait, and at the end, also when
// reading fails: what was converted before a failure is written out first.
LinesOutcome ConvertLines(conversion::Direction direction, char separator, LineInput& input,
                          BufferedOutput& output);

} // namespace batch
