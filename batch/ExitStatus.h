#pragma once

namespace batch {

// The exit statuses of quindrel-convert, as its manual page lists them.
enum ExitStatus : int {
    kExitConverted = 0,    // the text, or every line, was converted (or empty)
    kExitNotConverted = 1, // the text, or a line, was not a number or beyond the double range
    kExitUsage = 2,        // the arguments were wrong
    kExitInputFailed = 3,  // standard input could not be read
    kExitOutputFailed = 4, // standard output could not be written
};

} // namespace batch
