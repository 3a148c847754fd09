/*
 * Compares colours by linearised brightness and replaces a text colour that is too close to its
 * background; only red, green and blue count, alpha is ignored.
 */
#include "ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {
double LinearComponent(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

double RelativeLuminance(const QColor& color) {
    return 0.2126 * LinearComponent(color.red()) + 0.7152 * LinearComponent(color.green()) +
           0.0722 * LinearComponent(color.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleTextColor(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= kLegibleContrast) {
        return text;
    }
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On the grey 128, 128, 128 black reaches about 5.3 and white about 3.9, so black is taken;
    // black also wins a tie.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

} // namespace forms
