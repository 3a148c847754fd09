#pragma once

#include <QByteArray>

namespace platform {

// What the environment tells about the desktop session the program starts in.
struct DisplaySession {
    QByteArray platformAsked;  // QT_QPA_PLATFORM as the user set it
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray x11Display;     // DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
};

// The toolkit platform to run on, or an empty name to leave the toolkit's own choice.
// - A platform the user asked for wins.
// - On a Wayland desktop (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland") where its X
//   server (Xwayland) answers, "xcb": the window then keeps everything it has on X11 (its
//   stored position, the hint placement by screen quarter, the refused maximize, the taskbar
//   names). Where no X server answers, "wayland", natively.
// - Elsewhere the toolkit's choice, which is X11 on an X11 desktop.
// x11Answers is only asked when the answer matters.
template <class X11Answers>
QByteArray ChoosePlatform(const DisplaySession& session, X11Answers&& x11Answers) {
    if (!session.platformAsked.isEmpty()) {
        return {};
    }
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (!wayland) {
        return {};
    }
    if (!session.x11Display.isEmpty() && x11Answers()) {
        return QByteArrayLiteral("xcb");
    }
    return QByteArrayLiteral("wayland");
}

} // namespace platform
