#pragma once

#include "forms/stored/SystemColors.h"

class QPalette;

// The system colours a desktop gives: the toolkit's palette on a dark desktop, the classic
// scheme on a light one.
namespace styling {

// A dark scheme: the palette's window text is lighter than its window background.
bool IsDarkPalette(const QPalette& palette);

// The system colours for a desktop whose toolkit palette is the given one. A dark palette
// gives its own colours (face from Button, window from Base, texts from WindowText, Text and
// ButtonText, highlight from Highlight and HighlightedText, the 3D edges and the window frame
// from Dark, Light, Midlight and Shadow); a pair of text and background that would not be
// legible takes black or white instead of the text, and the edges drawn in these colours keep
// kVisibleContrast (see SchemePalette and the flat look); the disabled text keeps
// kFaintContrast against the highlight. Any other palette gives the classic
// scheme.
forms::SystemColorScheme SchemeFromDesktop(const QPalette& palette);

} // namespace styling
