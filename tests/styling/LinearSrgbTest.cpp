// The looked-up sRGB components are the transfer function of the relative luminance, as the C
// library's pow computes it, to the last bit; the luminance built on them runs from black to
// white.
#include "styling/ColorRules.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(LinearSrgb, EveryComponentIsTheTransferFunctionToTheLastBit) {
    for (int component = 0; component < 256; ++component) {
        const double c = component / 255.0;
        const double expected = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        EXPECT_EQ(styling::kLinearSrgbComponent[static_cast<size_t>(component)], expected)
            << "component " << component;
    }
}

TEST(LinearSrgb, LuminanceRunsFromBlackToWhite) {
    EXPECT_EQ(styling::RelativeLuminance(QColor(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(styling::RelativeLuminance(QColor(255, 255, 255)), 1.0);
    // Mid grey (128) is about a fifth of white's light, not half.
    EXPECT_NEAR(styling::RelativeLuminance(QColor(128, 128, 128)), 0.2158605, 1e-6);
    EXPECT_DOUBLE_EQ(styling::ContrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0);
}

} // namespace
