#pragma once

namespace platform {

// The termination requests a desktop session sends when the user logs off or the system shuts
// down (SIGTERM, SIGHUP) and an interrupt (SIGINT) end the program like closing the main
// window: nothing is asked and the program exits with status 0, at whatever moment they come.

// Catches the three signals from now on; called first thing, before anything can take long.
// A signal only records the request: the message loop ends on it once it runs, and a request
// that came before then keeps the loop from starting. The two ends of the socket the signal
// writes to are close-on-exec and non-blocking: a child some library starts never holds them,
// and a flood of signals never blocks the handler.
void CatchTerminationSignals();

// Makes a request end the message loop at once (like closing the main window). Needs the
// toolkit's application object; catches the signals first if that was not done yet.
void QuitOnTerminationSignals();

// Whether one of the three signals has come.
bool TerminationRequested();

} // namespace platform
