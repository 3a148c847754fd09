#pragma once

#include "platform/ExitStatus.h"

#include <functional>
#include <memory>

class QGuiApplication;

namespace platform {

// Creates the toolkit's application object on the display the environment names; `start`
// constructs it (the caller chooses its kind). Without a usable display (none set, no server
// answering, a display platform that cannot start, or a screen of fewer than 16 bits per pixel,
// i.e. a colour depth below 15) it prints one line naming the display it tried and what to do:
// where the toolkit could not start at all, the process ends there with ExitStatus::kCannotStart (a
// half-started toolkit must not be torn down); where it started on an unusable screen, it is
// torn down again and the result is empty, and the caller ends with ExitStatus::kCannotStart.
// Messages the toolkit writes from here are held back until the loop begins (BeginLoopOnDisplay)
// or the watch ends: when the display is lost or unusable before, the program's one line says it
// instead.
//
// From the moment the display is being opened until EndLoopOnDisplay, a lost display ends the
// process at once with one line and ExitStatus::kDisplayLost, whatever the program is doing:
// starting, running its loop or showing a box. It is told by the connection's own state once the
// toolkit has its connection (xcb_connection_has_error, through the toolkit's documented native
// interface), by the X library's I/O error handler (set aside for that time), and on Wayland by
// the toolkit's notice. Neither the toolkit's own line nor the X library's is shown then, and
// nothing of the toolkit is torn down in the middle of a call. A crash of the toolkit itself,
// while its server goes away in the middle of its connection set-up, stays the toolkit's.
std::unique_ptr<QGuiApplication>
OpenDisplay(const std::function<std::unique_ptr<QGuiApplication>()>& start);

// The message loop begins: the toolkit's messages are passed on from now on, the held ones first.
void BeginLoopOnDisplay();

// After the message loop has ended, or a start that ended before it: a lost display is the
// toolkit's to report again, and the X library's I/O error handler is put back as it was.
void EndLoopOnDisplay();

} // namespace platform
