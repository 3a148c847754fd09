#pragma once

#include "batch/BufferedOutput.h"
#include "batch/LineInput.h"

#include "conversion/ConvertText.h"

namespace batch {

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
