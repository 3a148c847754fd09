#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What the desktop session gave the program before the toolkit starts.
struct DesktopSessionStart {
    // Empty, or the one line (without "quindrel: ") of an X server that took the connection and
    // did not answer within kDisplayAnswerBound, or that has no screen of the number DISPLAY
    // gives, or of a Wayland compositor that took it and did not answer within the bound: the
    // program does not start then (status 1).
    QByteArray displayRefused;
    // The accessibility bus the display names (its root window's AT_SPI_BUS), read under the
    // GTK platform theme, whose accessibility bridge connects to it.
    QByteArray accessibilityBusOnTheDisplay;
};

// Prepares the program for the desktop session, before the application object starts the
// toolkit: asks the X server (DISPLAY) whether it answers a connection within
// kDisplayAnswerBound where the window may use it, chooses the platform (see ChoosePlatform),
// asks the Wayland compositor (WAYLAND_DISPLAY) the same where the window will use it natively
// (nothing Wayland is asked where it goes to an X server), and
// names the desktop entry the program's windows belong to, which becomes the application id on
// Wayland and the desktop file name on X11, so that docks show, pin and group the windows under
// that entry.
DesktopSessionStart PrepareDesktopSession(const QString& desktopEntryId);

} // namespace platform
