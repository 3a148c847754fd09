/*
 * Measures how well colours stand out from each other and finds substitutes for those that do not.
 * Components are made linear through a table and weighted into a luminance, and two luminances
 * give a ratio. The step search itself knows nothing of colours: it gets a function from step to
 * contrast, which the colour functions build from a derivation such as mixing with white or black.
 * No state is kept between calls.
 */
#include "styling/ColorContrast.h"

#include "styling/LinearSrgb.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace styling {

namespace {
double LinearComponent(int component) {
    return kLinearSrgbComponent[static_cast<size_t>(std::clamp(component, 0, 255))];
}

// Negating a negative per cent keeps the dividend at zero or above, so that adding 50 before the
// truncating division rounds correctly: 100 at 50 gives 100 + 7800 / 100 = 178, and at -25 gives
// 100 - 2550 / 100 = 75.
int MixedComponent(int x, int percent) {
    // Halves rounded up, in integers.
    return percent >= 0 ? x + ((255 - x) * percent + 50) / 100 : x - (x * -percent + 50) / 100;
}
} // namespace

double RelativeLuminance(const QColor& color) {
    return 0.2126 * LinearComponent(color.red()) + 0.7152 * LinearComponent(color.green()) +
           0.0722 * LinearComponent(color.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Lighter over darker, so the order of the arguments does not matter; the 0.05 also keeps a
    // black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleTextColor(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= kLegibleContrast) {
        return text;
    }
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

int NearestContrastingStep(const std::function<double(int)>& contrast, int step, int first,
                           int last, double minimum) {
    const double asDerived = contrast(step);
    if (asDerived >= minimum) {
        return step;
    }
    int best = step;
    double bestContrast = asDerived;
    // Goes on while either side is still in range: from 90 in 0..100, only lower steps are left
    // after distance 10.
    for (int distance = 1; step - distance >= first || step + distance <= last; ++distance) {
        int found = step;
        double foundContrast = 0;
        for (const int s : {step - distance, step + distance}) {
            if (s < first || s > last) {
                continue;
            }
            const double c = contrast(s);
            if (c >= minimum && c > foundContrast) {
                found = s;
                foundContrast = c;
            }
            if (c > bestContrast) {
                best = s;
                bestContrast = c;
            }
        }
        if (foundContrast > 0) {
            return found;
        }
    }
    return best;
}

QColor NearestContrastingColor(const std::function<QColor(int)>& derive, int step, int first,
                               int last, const QColor& background, double minimum) {
    return NearestContrastingColor(derive, step, first, last, {background}, minimum);
}

QColor NearestContrastingColor(const std::function<QColor(int)>& derive, int step, int first,
                               int last, std::initializer_list<QColor> backgrounds,
                               double minimum) {
    const auto contrast = [&](int s) {
        const QColor c = derive(s);
        double least = std::numeric_limits<double>::infinity();
        for (const QColor& background : backgrounds) {
            least = std::min(least, ContrastRatio(c, background));
        }
        // With several backgrounds the worst one decides.
        return least;
    };
    return derive(NearestContrastingStep(contrast, step, first, last, minimum));
}

QColor MixedWithWhiteOrBlack(const QColor& color, int percent) {
    const int p = std::clamp(percent, -100, 100);
    return QColor(MixedComponent(color.red(), p), MixedComponent(color.green(), p),
                  MixedComponent(color.blue(), p), color.alpha());
}

QColor ContrastingEdgeColor(const QColor& edge, const QColor& background, double minimum) {
    return NearestContrastingColor([&](int p) { return MixedWithWhiteOrBlack(edge, p); }, 0, -100,
                                   100, background, minimum);
}

} // namespace styling
