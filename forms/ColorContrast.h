#pragma once

#include <QColor>

// How well a text colour stands out from what is behind it, as the web's accessibility
// guidelines measure it: the ratio of the two colours' relative luminances, each plus 0.05,
// from 1:1 (the same) to 21:1 (black on white).
namespace forms {

// The smallest ratio at which the window draws a text over a background.
inline constexpr double kLegibleContrast = 4.5;

// 0 for black to 1 for white, from the sRGB components.
double RelativeLuminance(const QColor& color);

double ContrastRatio(const QColor& a, const QColor& b);

// The text colour itself when it stands out from the background by kLegibleContrast or more;
// otherwise black or white, whichever stands out more.
QColor LegibleTextColor(const QColor& text, const QColor& background);

} // namespace forms
