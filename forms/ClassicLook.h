#pragma once

class QPalette;

namespace forms {

// The classic look of every window: Qt's "Windows" style with a palette of the classic
// system colours.
QPalette ClassicPalette();
void ApplyClassicLook();

} // namespace forms
