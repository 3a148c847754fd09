#pragma once

#include <QPalette>

class QStyle;

namespace styling {

// The 3D edge colours of a palette (Dark, Shadow, Light, Midlight, and Mid with Dark) brought
// out so far that the ring the style draws a direction button's circle with stands out, as
// painted, from the face around it and from the circle's inside (the window colour, or the
// face while the button is held down) by minimum or more in each eighth of the circle: the
// ring is a line thinner than a pixel, smoothed, so that none of its pixels has the colour it
// is drawn in. The colours are mixed with white or black by the nearest per cent that does
// (styling/ColorContrast.h's rule, judged on the painted pixels); with a minimum of 1 or less
// the palette is returned as it is.
QPalette WithVisibleRadioRing(const QPalette& palette, const QStyle& style, double minimum);

// The least contrast, over the eighths of the circle, of the best ring pixel there with the
// face and with the inside, as the style paints the ring of an unchecked button at rest and
// held down with this palette.
double RadioRingContrast(const QPalette& palette, const QStyle& style);

} // namespace styling
