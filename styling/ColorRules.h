#pragma once

#include <QColor>

#include <initializer_list>

// The two colour rules the flat look is built from. Red, green and blue are handled
// separately; alpha is kept.
namespace styling {

// Each component x becomes x + round((255 - x) * p / 100), p capped at 100 (and at 0 below),
// then the colour is mapped to the nearest one a display of displayDepth bits per pixel shows.
QColor Lighten(const QColor& color, int percent, int displayDepth = 32);

// n is taken from red and blue and n - 2 from green, each clamped to 0..255.
QColor Shade(const QColor& color, int n);

// The same rules for a colour drawn as an edge or a state of a control over the given
// background: as the rule gives it when it stands out from the background by minimum or more
// (styling/ColorContrast.h; a scheme's edgeContrast), otherwise with the nearest per cent
// (0..100) or amount (-255..255, a negative one brightening) that makes it stand out.
QColor LightenToContrast(const QColor& color, int percent, const QColor& background, double minimum,
                         int displayDepth = 32);
QColor ShadeToContrast(const QColor& color, int n, const QColor& background, double minimum);
// The same for an edge drawn between two colours (the face around a control and its own):
// standing out from each of them.
QColor LightenToContrast(const QColor& color, int percent,
                         std::initializer_list<QColor> backgrounds, double minimum,
                         int displayDepth = 32);
QColor ShadeToContrast(const QColor& color, int n, std::initializer_list<QColor> backgrounds,
                       double minimum);

// The nearest colour a display of the given depth shows: itself at 24 bits and more, the
// nearest 5-6-5 or 5-5-5 colour at 16 and 15 bits, the nearest of the sixteen standard
// colours below that.
QColor NearestDisplayColor(const QColor& color, int displayDepth);

} // namespace styling
