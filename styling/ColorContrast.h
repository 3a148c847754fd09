#pragma once

#include <QColor>

#include <functional>
#include <initializer_list>

// How well a colour stands out from what is behind it, as the web's accessibility guidelines
// measure it: the ratio of the two colours' relative luminances, each plus 0.05, from 1:1
// (the same) to 21:1 (black on white). The least contrasts the window keeps on a desktop's
// scheme are here, for texts, for edges and states, and for disabled texts.
namespace styling {

// The smallest ratio at which the window draws a text over a background.
inline constexpr double kLegibleContrast = 4.5;

// The smallest ratio at which an edge or a state of a control stands out from what is behind
// it, on a desktop's scheme (the classic scheme keeps its colours as they are).
inline constexpr double kVisibleContrast = 3.0;

// The smallest ratio at which a disabled text, which need not be legible, is still seen.
inline constexpr double kFaintContrast = 1.5;

// 0 for black to 1 for white, from the sRGB components.
double RelativeLuminance(const QColor& color);

double ContrastRatio(const QColor& a, const QColor& b);

// The text colour itself when it stands out from the background by kLegibleContrast or more;
// otherwise black or white, whichever stands out more.
QColor LegibleTextColor(const QColor& text, const QColor& background);

// The rule that gives a derived colour one whole-number step (a lightening's per cent, a
// shading's amount): step itself when what it gives stands out by minimum or more (contrast(s)
// the least ratio of the colours derived with s to what lies behind them); otherwise the s in
// first..last nearest to step that does (of two as near, the one that stands out more); when
// none does, the one of them that stands out most.
int NearestContrastingStep(const std::function<double(int)>& contrast, int step, int first,
                           int last, double minimum);

// A colour derived by a rule with one whole-number step, by NearestContrastingStep: derive(s)
// standing out from the background, or from each of the backgrounds (an edge drawn between
// two colours), by minimum or more.
QColor NearestContrastingColor(const std::function<QColor(int)>& derive, int step, int first,
                               int last, const QColor& background, double minimum);
QColor NearestContrastingColor(const std::function<QColor(int)>& derive, int step, int first,
                               int last, std::initializer_list<QColor> backgrounds, double minimum);

// A colour mixed with white (per cent > 0) or with black (per cent < 0): each component x
// becomes x + round((255 - x) * p / 100), or x - round(x * -p / 100); p within -100..100.
QColor MixedWithWhiteOrBlack(const QColor& color, int percent);

// A system colour drawn as an edge: itself when it stands out from the background by minimum
// or more, otherwise the nearest mix of it with white or black that does.
QColor ContrastingEdgeColor(const QColor& edge, const QColor& background, double minimum);

} // namespace styling
