#pragma once

namespace platform {

// The window program's exit statuses, as its manual page lists them.
enum class ExitStatus : int {
    kClosed = 0,      // the window was closed, or the program was asked to end
    kCannotStart = 1, // no usable display, or an unreadable layout
    kDisplayLost = 2, // the display went away after it was opened
};

// The number the process ends with.
constexpr int ExitCode(ExitStatus status) {
    return static_cast<int>(status);
}

} // namespace platform
