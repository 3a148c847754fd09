#pragma once

#include <memory>

class QApplication;

namespace forms {

// The program's exit statuses besides 0 (a normal end), as its manual page lists them.
inline constexpr int kExitCannotStart = 1; // no usable display, or an unreadable layout
inline constexpr int kExitDisplayLost = 2; // the display went away while running

// Creates the toolkit's application on the display the environment names. Without a usable
// display (none set, no server answering, a display platform that cannot start, or a screen
// of fewer than 16 bits per pixel, i.e. a colour depth below 15) it prints one line naming the
// display it tried and what to do, and ends the program with kExitCannotStart. Messages the toolkit
// writes while starting are passed on once it has started.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

// Between these two calls (the message loop), an end of the program from inside the toolkit
// (which ends the process itself when the connection to the display breaks) prints one line
// and ends the process at once with kExitDisplayLost: the exit handlers of static objects
// must not tear the application down in the middle of dispatching an event.
void BeginLoopOnDisplay();
void EndLoopOnDisplay();

} // namespace forms
