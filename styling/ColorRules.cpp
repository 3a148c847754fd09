/*
 * Derives colours by whole-number rules, lightening by per cent or shading by an amount, and moves
 * the step when the result does not stand out enough. The contrast variants wrap their rule in a
 * lambda; NearestContrastingColor turns it into a contrast per step, has NearestContrastingStep
 * search those, and derives the chosen step once more. Lightened colours are fitted to the display
 * depth before they are measured, so the ratio holds for the colour that is returned.
 */
#include "styling/ColorRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace styling {

namespace {
double LinearComponent(int component) {
    return kLinearSrgbComponent[static_cast<size_t>(std::clamp(component, 0, 255))];
}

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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleTextColor(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= kLegibleContrast) {
        return text;
    }
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The worst background gives black and white about 4.58 each, so the better one still reaches
    // kLegibleContrast. A tie goes to black.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

int NearestContrastingStep(const std::function<double(int)>& contrast, int step, int first,
                           int last, double minimum) {
    const double asDerived = contrast(step);
    if (asDerived >= minimum) {
        // The starting step is tried without a check against first..last, so callers that need it
        // in range must clamp it themselves.
        return step;
    }
    int best = step;
    double bestContrast = asDerived;
    for (int distance = 1; step - distance >= first || step + distance <= last; ++distance) {
        int found = step;
        // Zero marks that nothing was found at this distance; a real contrast ratio is at least 1.
        double foundContrast = 0;
        for (const int s : {step - distance, step + distance}) {
            if (s < first || s > last) {
                continue;
            }
            const double c = contrast(s);
            // Both sides are compared before returning. The strict comparison leaves an exact tie
            // with the lower step, which is tried first.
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
        // An empty list leaves this at infinity, so the starting step is accepted at once.
        double least = std::numeric_limits<double>::infinity();
        for (const QColor& background : backgrounds) {
            least = std::min(least, ContrastRatio(c, background));
        }
        return least;
    };
    // The rule runs again for the chosen step, so derive must give the same colour for the same
    // step.
    return derive(NearestContrastingStep(contrast, step, first, last, minimum));
}

QColor MixedWithWhiteOrBlack(const QColor& color, int percent) {
    // Beyond 100 either way a component would leave 0..255.
    const int p = std::clamp(percent, -100, 100);
    return QColor(MixedComponent(color.red(), p), MixedComponent(color.green(), p),
                  MixedComponent(color.blue(), p), color.alpha());
}

QColor ContrastingEdgeColor(const QColor& edge, const QColor& background, double minimum) {
    // Step 0 is the unmixed edge, and the ends are pure white and pure black, so a minimum up to
    // kLegibleContrast can be met on any background.
    return NearestContrastingColor([&](int p) { return MixedWithWhiteOrBlack(edge, p); }, 0, -100,
                                   100, background, minimum);
}

namespace {

int LightenComponent(int x, int percent) {
    // round((255 - x) * p / 100) with halves rounded up, in integers.
    const int scaled = (255 - x) * percent;
    return x + (scaled + 50) / 100;
}

// Rounds to the nearest of the levels that the bits can hold, then scales back to 0..255. With 5
// bits there are 31 steps: 100 becomes level 3227 / 255 = 12, and then 3075 / 31 = 99. The ends 0
// and 255 stay as they are.
int QuantizeComponent(int x, int bits) {
    const int levels = (1 << bits) - 1;
    const int level = (x * levels + 127) / 255;
    return (level * 255 + levels / 2) / levels;
}

// The sixteen colours every display shows.
constexpr std::array<std::array<int, 3>, 16> kStandardColors{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

} // namespace

QColor Lighten(const QColor& color, int percent, int displayDepth) {
    const int p = std::clamp(percent, 0, 100);
    const QColor lightened(LightenComponent(color.red(), p), LightenComponent(color.green(), p),
                           LightenComponent(color.blue(), p), color.alpha());
    // Even at 0 per cent the colour can change here, when the display has fewer than 24 bits.
    return NearestDisplayColor(lightened, displayDepth);
}

QColor Shade(const QColor& color, int n) {
    // Green moves by 2 less than red and blue: (100, 100, 100) with n = 20 gives (80, 82, 80). So
    // n = 0 still raises green by 2, and a negative n lightens.
    return QColor(std::clamp(color.red() - n, 0, 255), std::clamp(color.green() - (n - 2), 0, 255),
                  std::clamp(color.blue() - n, 0, 255), color.alpha());
}

QColor LightenToContrast(const QColor& color, int percent, const QColor& background, double minimum,
                         int displayDepth) {
    return LightenToContrast(color, percent, {background}, minimum, displayDepth);
}

QColor ShadeToContrast(const QColor& color, int n, const QColor& background, double minimum) {
    return ShadeToContrast(color, n, {background}, minimum);
}

QColor LightenToContrast(const QColor& color, int percent,
                         std::initializer_list<QColor> backgrounds, double minimum,
                         int displayDepth) {
    // The range only runs towards white, so over a light background the minimum may be out of
    // reach; the result is then the step that stands out most.
    return NearestContrastingColor([&](int p) { return Lighten(color, p, displayDepth); },
                                   std::clamp(percent, 0, 100), 0, 100, backgrounds, minimum);
}

QColor ShadeToContrast(const QColor& color, int n, std::initializer_list<QColor> backgrounds,
                       double minimum) {
    // The range covers nearly everything from white to black: -255 gives white for any colour,
    // while 255 leaves at most 2 of green.
    return NearestContrastingColor([&](int s) { return Shade(color, s); }, n, -255, 255,
                                   backgrounds, minimum);
}

QColor NearestDisplayColor(const QColor& color, int displayDepth) {
    if (displayDepth >= 24) {
        return color;
    }
    if (displayDepth >= 15) {
        // Depth 15 has 5 bits for each component; 16 and up to 23 give green a sixth.
        const int greenBits = displayDepth == 15 ? 5 : 6;
        return QColor(QuantizeComponent(color.red(), 5),
                      QuantizeComponent(color.green(), greenBits),
                      QuantizeComponent(color.blue(), 5), color.alpha());
    }
    const auto distance = [&](const std::array<int, 3>& c) {
        const int dr = c[0] - color.red();
        const int dg = c[1] - color.green();
        const int db = c[2] - color.blue();
        return dr * dr + dg * dg + db * db;
    };
    // Below 15 bits the smallest squared distance wins, and of equal ones the first in the table:
    // (64, 0, 0) is 4096 from both black and (128, 0, 0), and becomes black. Reordering the table
    // would change such ties.
    const auto nearest =
        std::min_element(kStandardColors.begin(), kStandardColors.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return QColor((*nearest)[0], (*nearest)[1], (*nearest)[2], color.alpha());
}

} // namespace styling
