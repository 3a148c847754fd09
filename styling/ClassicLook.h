#pragma once

#include "forms/stored/SystemColors.h"

class QPalette;

namespace styling {

// The palette of every window for a set of system colours.
QPalette SchemePalette(const forms::SystemColorScheme& scheme);

// The classic look of every window: Qt's "Windows" style with a palette of the system
// colours. They are the classic scheme, unless the desktop gives the toolkit a dark palette
// (the application's palette at this call: the platform theme's, or one set by the
// program's host): then they are taken from that palette (see DesktopColors.h). From then on
// the window follows the desktop when it changes its colours (see SystemColorFollower.h).
void ApplyClassicLook();

} // namespace styling
