#pragma once

#include <QString>

namespace platform {

// Prepares the program for the desktop session, before the application object starts the
// toolkit: chooses the platform (see ChoosePlatform) and names the desktop entry the
// program's windows belong to, which becomes the application id on Wayland and the
// desktop file name on X11, so that docks show, pin and group the windows under that entry.
void PrepareDesktopSession(const QString& desktopEntryId);

} // namespace platform
