#pragma once

#include <QString>
#include <qwindowdefs.h>

namespace platform {

// Under X11, asks the X server for the names of the properties SetTaskbarNames sets, without
// waiting for the answers: they arrive while the program builds its window, and setting the
// names then costs no wait for the server. Does nothing on other platforms.
void RequestTaskbarNameAtoms();

// Under X11, gives a top-level window (its native id, QWidget::winId) the application title as the
// name that taskbars, window lists and the iconified window show (_NET_WM_ICON_NAME and
// WM_ICON_NAME), and the class hint WM_CLASS "quindrel", "Quindrel", and the application's desktop
// entry (QGuiApplication::desktopFileName) as _KDE_NET_WM_DESKTOP_FILE and _GTK_APPLICATION_ID. Its
// title bar keeps the window's own caption. Does nothing on other platforms.
void SetTaskbarNames(WId window, const QString& title);

} // namespace platform
