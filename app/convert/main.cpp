// quindrel-convert: the converter for scripts and pipelines.
//
//   quindrel-convert c2f|f2c TEXT   converts TEXT; exit 0, or 1 with the error on stderr
//   quindrel-convert c2f|f2c        converts each line of standard input
//
// Number text follows the decimal separator of the user's locale, as in the window. The exit
// statuses are in ExitStatus.h.

#include "batch/AllocationFailureRoom.h"
#include "batch/BatchConversion.h"
#include "batch/BufferedOutput.h"
#include "batch/ExitStatus.h"
#include "batch/LineInput.h"
#include "batch/MessageLine.h"
#include "batch/StandardDescriptors.h"

#include "conversion/DecimalSeparator.h"
#include "messages/ErrorMessage.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using batch::ExitStatus;
using conversion::Direction;

constexpr const char* kMemoryRanOut = "memory ran out";

std::optional<Direction> ParseDirection(std::string_view word) {
    if (word == "c2f") {
        return Direction::CelsiusToFahrenheit;
    }
    if (word == "f2c") {
        return Direction::FahrenheitToCelsius;
    }
    return std::nullopt;
}

// Writes a message line to standard error, control characters escaped; there is nowhere to
// report it if that fails.
void Complain(std::string_view message, std::string_view detail = {}) {
    batch::WriteMessageLine(STDERR_FILENO, {message, detail});
}

// What a failed read or write says: the system's text of the error, in our words for memory.
const char* Reason(int error) {
    return error == ENOMEM ? kMemoryRanOut : std::strerror(error);
}

ExitStatus OutputFailed(int error) {
    Complain("quindrel-convert: cannot write standard output: ", Reason(error));
    return ExitStatus::kOutputFailed;
}

ExitStatus InputFailed(int error) {
    Complain("quindrel-convert: cannot read standard input: ", Reason(error));
    return ExitStatus::kInputFailed;
}

ExitStatus ConvertArgument(Direction direction, char separator, std::string_view text) {
    if (text.empty()) {
        return ExitStatus::kConverted;
    }
    std::string result;
    try {
        if (batch::ConvertText(direction, text, separator, result) !=
            batch::TextOutcome::Converted) {
            Complain(result, messages::ClosingFullStop(result));
            return ExitStatus::kNotConverted;
        }
    } catch (const std::bad_alloc&) {
        // No memory for the result or the message: nothing can be said but that.
        return OutputFailed(ENOMEM);
    }
    batch::BufferedOutput output(STDOUT_FILENO);
    output.Write(result);
    output.Write("\n");
    return output.Flush() ? ExitStatus::kConverted : OutputFailed(output.Error());
}

ExitStatus ConvertStandardInput(Direction direction, char separator) {
    batch::BufferedOutput output(STDOUT_FILENO);
    if (output.Failed()) {
        return OutputFailed(output.Error());
    }
    // Waiting for input is the moment to pass on what is converted: a program that writes a
    // line and waits for its answer gets it.
    batch::LineInput input(STDIN_FILENO, [&output] { return output.Flush(); });
    switch (batch::ConvertLines(direction, separator, input, output)) {
    case batch::LinesOutcome::AllConverted:
        return ExitStatus::kConverted;
    case batch::LinesOutcome::SomeNotConverted:
        return ExitStatus::kNotConverted;
    case batch::LinesOutcome::InputFailed:
        return InputFailed(input.Error());
    case batch::LinesOutcome::LineTooLong:
        Complain("quindrel-convert: cannot read standard input: a line is too long to hold in "
                 "memory");
        return ExitStatus::kInputFailed;
    case batch::LinesOutcome::OutOfMemory:
        return OutputFailed(ENOMEM);
    case batch::LinesOutcome::OutputFailed:
        break;
    }
    return OutputFailed(output.Error());
}

// The program, from its arguments to its exit status.
ExitStatus Run(int argc, char** argv) {
    const std::optional<Direction> direction =
        argc == 2 || argc == 3 ? ParseDirection(argv[1]) : std::nullopt;
    if (!direction) {
        Complain("usage: quindrel-convert c2f|f2c [TEXT]");
        return ExitStatus::kUsage;
    }
    // Running out of memory is told with a line and a status, never an abort; without even
    // that much memory at the start, nothing can be converted.
    if (!batch::KeepRoomForAllocationFailure()) {
        return OutputFailed(ENOMEM);
    }
    const char separator = conversion::DecimalSeparatorOfUserLocale();
    return argc == 3 ? ConvertArgument(*direction, separator, argv[2])
                     : ConvertStandardInput(*direction, separator);
}

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a file: a closed standard descriptor would be taken by it.
    batch::OpenClosedStandardDescriptors();
    // A pipe whose reader has gone, and a file that reaches the file-size limit (ulimit -f),
    // are write failures like any other, reported and given their exit status, not a death by
    // signal that leaves no word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return batch::ExitCode(Run(argc, argv));
}
