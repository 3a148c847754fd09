#include "styling/ColorRules.h"

#include "styling/ColorContrast.h"

#include <algorithm>
#include <array>

namespace styling {

namespace {

int LightenComponent(int x, int percent) {
    // round((255 - x) * p / 100) with halves rounded up, in integers.
    const int scaled = (255 - x) * percent;
    return x + (scaled + 50) / 100;
}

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
    return NearestDisplayColor(lightened, displayDepth);
}

QColor Shade(const QColor& color, int n) {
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
    return NearestContrastingColor([&](int p) { return Lighten(color, p, displayDepth); },
                                   std::clamp(percent, 0, 100), 0, 100, backgrounds, minimum);
}

QColor ShadeToContrast(const QColor& color, int n, std::initializer_list<QColor> backgrounds,
                       double minimum) {
    return NearestContrastingColor([&](int s) { return Shade(color, s); }, n, -255, 255,
                                   backgrounds, minimum);
}

QColor NearestDisplayColor(const QColor& color, int displayDepth) {
    if (displayDepth >= 24) {
        return color;
    }
    if (displayDepth >= 15) {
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
    const auto nearest =
        std::min_element(kStandardColors.begin(), kStandardColors.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return QColor((*nearest)[0], (*nearest)[1], (*nearest)[2], color.alpha());
}

} // namespace styling
