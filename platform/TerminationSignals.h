#pragma once

namespace platform {

// The termination requests a desktop session sends when the user logs off or the system shuts
// down (SIGTERM, SIGHUP) and an interrupt (SIGINT) end the program like closing the main
// window: nothing is asked and the program exits with status 0, at whatever moment they come,
// whatever the program's threads are waiting for.

// Called on the first line of main, before any thread starts: blocks the three signals in this
// thread and so in every thread started after it, whatever mask and dispositions the program
// inherited, and takes them on a thread of its own (sigwait), the one watcher. Sets SIGPIPE
// aside too (a write to a display or bus that went away is then an error its writer reports,
// not the end of the process). A child the program forks gets the signal mask the program
// inherited back. Until the message loop runs (QuitOnTerminationSignals), a signal ends the
// process at once with status 0, from the watcher, whatever the start waits for, and a start
// that has not shown the window within kStartBoundSeconds is ended by the watcher with one line
// and status 1. When the
// watcher cannot be started, says so in one line on standard error and returns false: the
// program does not start then.
bool CatchTerminationSignals();

// The message loop runs from now on: a signal asks it, through the event loop, to end (like
// closing the main window); when the program has not ended within kTerminationGrace of that
// request (the loop or the teardown after it waits for a display server that does not answer),
// the watcher ends the process itself with status 0, flushing nothing. Needs the toolkit's
// application object; does nothing without CatchTerminationSignals before.
void QuitOnTerminationSignals();

// After the message loop: a request ends the process at once again, whatever the teardown waits
// for.
void EndOnTerminationSignals();

// Whether one of the three signals has come.
bool TerminationRequested();

// How long the start may take, from main's first line to the window shown
// (QuitOnTerminationSignals), before the watcher ends it with one line and status 1: three times
// and more what the start takes under valgrind's memcheck on two busy cores.
inline constexpr int kStartBoundSeconds = 60;

// How long the program may take to end after a termination request reached its loop.
inline constexpr int kTerminationGraceMs = 1000;

} // namespace platform
