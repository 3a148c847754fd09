#pragma once

#include "DisplayServerSockets.h"

#include <QByteArray>

namespace platform {

// While it lives (around the start of the toolkit): a crash of the program (a SIGSEGV that the
// kernel raised for a faulting access) while its connection to the display server has been
// closed from the server's side (the server ended, or it closed the connection) ends the process
// with `line` on standard error and `status` instead. The toolkit's X11 platform of Qt 6.4 reads
// the answers to its first requests without looking whether they came, and they do not come when
// the connection ends in its first milliseconds. Any other crash stays a crash, and a SIGSEGV
// sent from outside (kill) ends the process as that signal does.
class X11ServerGoneGuard {
public:
    X11ServerGoneGuard(const DisplayServerSockets& server, const QByteArray& line, int status);
    ~X11ServerGoneGuard();
    X11ServerGoneGuard(const X11ServerGoneGuard&) = delete;
    X11ServerGoneGuard& operator=(const X11ServerGoneGuard&) = delete;

private:
    bool armed_ = false;
};

} // namespace platform
