#pragma once

#include <QByteArray>

namespace platform {

// While it lives (around the start of the toolkit): a crash of the program (SIGSEGV) when the
// local X server of DISPLAY no longer takes connections ends the process with `line` on standard
// error and `status` instead. The toolkit's X11 platform of Qt 6.4 reads the answers to its first
// requests without looking whether they came, and they do not come when the server ends in the
// first milliseconds of the connection. Any other crash stays a crash. Does nothing for a display
// that is not a local X server.
class X11ServerGoneGuard {
public:
    X11ServerGoneGuard(const QByteArray& line, int status);
    ~X11ServerGoneGuard();
    X11ServerGoneGuard(const X11ServerGoneGuard&) = delete;
    X11ServerGoneGuard& operator=(const X11ServerGoneGuard&) = delete;

private:
    bool armed_ = false;
};

} // namespace platform
