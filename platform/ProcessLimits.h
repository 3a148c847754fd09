#pragma once

namespace platform {

// The descriptors the window needs at the least: the toolkit's X11 connection, its event
// thread's pipes, the session and accessibility buses, the fonts it maps, the platform plugin
// and its libraries as they load, with room (the window holds about 20 once it shows).
inline constexpr int kDescriptorsNeeded = 64;

// From now on, memory that runs out (operator new's failure, or an allocation failure the
// toolkit reports as std::bad_alloc and nobody catches) ends the program with one line on
// standard error and status 1, not an abort and its core file.
void EndOnOutOfMemory();

// Raises the process's limit of open files to its hard limit when it is below
// kDescriptorsNeeded (the toolkit fails in ways of its own without them: a window that is never
// painted, an abort in GLib, a display said not to answer). When the hard limit is below as
// well, says so in one line on standard error and returns false: the program does not start.
bool EnsureDescriptorLimit();

} // namespace platform
