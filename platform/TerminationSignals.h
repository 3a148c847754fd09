#pragma once

namespace platform {

// The termination requests a desktop session sends when the user logs off or the system shuts
// down (SIGTERM, SIGHUP) and an interrupt (SIGINT) end the program like closing the main
// window: nothing is asked and the program exits with status 0, at whatever moment they come.

// Catches the three signals from now on, and sets SIGPIPE aside (a write to a display or bus that
// went away is then an error its writer reports, not the end of the process); called first
// thing, before anything can take long. Until the message loop reads the requests
// (QuitOnTerminationSignals), a signal ends the process at once with status 0, from the handler,
// whatever the start is waiting for. The two ends of the socket the signal writes to are
// close-on-exec and non-blocking: a child some library starts never holds them, and a flood of
// signals never blocks the handler. When the signals cannot be caught (no socket, no handler),
// says so in one line on standard error and returns false: the program does not start then.
bool CatchTerminationSignals();

// Makes a request end the message loop (like closing the main window), which reads it from now
// on; a request that came before ends it as soon as it runs. Needs the toolkit's application
// object and CatchTerminationSignals before.
void QuitOnTerminationSignals();

// After the message loop: a request ends the process at once again, whatever the teardown waits
// for (a display server that no longer answers).
void EndOnTerminationSignals();

// Whether one of the three signals has come.
bool TerminationRequested();

} // namespace platform
