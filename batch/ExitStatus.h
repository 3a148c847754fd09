#pragma once

namespace batch {

// The exit statuses of quindrel-convert, as its manual page lists them.
enum class ExitStatus : int {
    kConverted = 0,    // the text, or every line, was converted (or empty)
    kNotConverted = 1, // the text, or a line, was not a number or beyond the double range
    kUsage = 2,        // the arguments were wrong
    kInputFailed = 3,  // standard input could not be read (a line too long, no memory to read)
    kOutputFailed = 4, // standard output could not be written (or memory ran out for it)
};

// The number the process ends with.
constexpr int ExitCode(ExitStatus status) {
    return static_cast<int>(status);
}

} // namespace batch
