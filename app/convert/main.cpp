// quindrel-convert: the converter for scripts and pipelines.
//
//   quindrel-convert c2f|f2c TEXT   converts TEXT; exit 0, or 1 with the error on stderr
//   quindrel-convert c2f|f2c        converts each line of standard input
//
// Number text follows the decimal separator of the user's locale, as in the window. The exit
// statuses are in ExitStatus.h.

#include "batch/BatchConversion.h"
#include "batch/BufferedOutput.h"
#include "batch/DescriptorWait.h"
#include "batch/ExitStatus.h"
#include "batch/LineInput.h"

#include "conversion/DecimalSeparator.h"
#include "messages/ErrorMessage.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using batch::ExitStatus;
using conversion::Direction;

std::optional<Direction> ParseDirection(std::string_view word) {
    if (word == "c2f") {
        return Direction::CelsiusToFahrenheit;
    }
    if (word == "f2c") {
        return Direction::FahrenheitToCelsius;
    }
    return std::nullopt;
}

// Writes a message line to standard error; there is nowhere to report it if that fails.
void Complain(std::string_view message, std::string_view detail = {}) {
    std::string line(message);
    line += detail;
    line += '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0) {
            const int error = errno;
            // Interrupted, or a non-blocking descriptor that is full for now: try again.
            if (error == EINTR || (batch::WouldBlock(error) &&
                                   batch::WaitForDescriptor(STDERR_FILENO, POLLOUT) == 0)) {
                continue;
            }
            return;
        }
        if (written == 0) {
            return;
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

ExitStatus OutputFailed(int error) {
    Complain("quindrel-convert: cannot write standard output: ", std::strerror(error));
    return ExitStatus::kOutputFailed;
}

ExitStatus LineTooLong() {
    Complain("quindrel-convert: cannot read standard input: a line is too long to hold in memory");
    return ExitStatus::kInputFailed;
}

ExitStatus ConvertArgument(Direction direction, char separator, std::string_view text) {
    if (text.empty()) {
        return ExitStatus::kConverted;
    }
    std::string result;
    if (batch::ConvertText(direction, text, separator, result) != batch::TextOutcome::Converted) {
        Complain(result, messages::ClosingFullStop(result));
        return ExitStatus::kNotConverted;
    }
    batch::BufferedOutput output(STDOUT_FILENO);
    output.Write(result);
    output.Write("\n");
    return output.Flush() ? ExitStatus::kConverted : OutputFailed(output.Error());
}

ExitStatus ConvertStandardInput(Direction direction, char separator) {
    batch::BufferedOutput output(STDOUT_FILENO);
    // Waiting for input is the moment to pass on what is converted: a program that writes a
    // line and waits for its answer gets it.
    batch::LineInput input(STDIN_FILENO, [&output] { return output.Flush(); });
    switch (batch::ConvertLines(direction, separator, input, output)) {
    case batch::LinesOutcome::AllConverted:
        return ExitStatus::kConverted;
    case batch::LinesOutcome::SomeNotConverted:
        return ExitStatus::kNotConverted;
    case batch::LinesOutcome::InputFailed:
        Complain("quindrel-convert: cannot read standard input: ", std::strerror(input.Error()));
        return ExitStatus::kInputFailed;
    case batch::LinesOutcome::LineTooLong:
        return LineTooLong();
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
    const char separator = conversion::DecimalSeparatorOfUserLocale();
    try {
        return argc == 3 ? ConvertArgument(*direction, separator, argv[2])
                         : ConvertStandardInput(*direction, separator);
    } catch (const std::bad_alloc&) {
        // Only a start without memory for the input's first buffer, or for the message of an
        // argument, gets here: nothing has been converted yet.
        return LineTooLong();
    }
}

} // namespace

int main(int argc, char** argv) {
    // A pipe whose reader has gone is a write failure like any other, reported and given its
    // exit status, not a death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    return batch::ExitCode(Run(argc, argv));
}
