#include "DesktopSession.h"

#include "PlatformChoice.h"
#include "SessionBus.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace platform {

namespace {

DisplaySession CurrentDisplaySession() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
            qgetenv("XDG_SESSION_TYPE")};
}

// Whether the X server named by DISPLAY accepts a connection. A desktop that starts
// Xwayland on demand starts it now, for the program that is about to use it.
bool X11DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

void PrepareDesktopSession(const QString& desktopEntryId) {
    const QByteArray platform = ChoosePlatform(CurrentDisplaySession(), X11DisplayAnswers);
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QGuiApplication::setDesktopFileName(desktopEntryId);
}

} // namespace platform
