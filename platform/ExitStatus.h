#pragma once

namespace platform {

// The window program's exit statuses, as its manual page lists them.
inline constexpr int kExitClosed = 0;      // the window was closed, or the program was asked to end
inline constexpr int kExitCannotStart = 1; // no usable display, or an unreadable layout
inline constexpr int kExitDisplayLost = 2; // the display went away after it was opened

} // namespace platform
