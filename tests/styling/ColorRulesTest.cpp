/*
 * Checks the colour arithmetic on its own, with no window painted: each table row calls a rule on
 * a known colour and pairs the result with numbers written out by hand. The calls run while the
 * rows are built, so the one test body only compares. Rows that start from a system colour hold
 * only while it keeps its classic value.
 */
#include "styling/ColorRules.h"
#include "forms/SystemColors.h"

#include <gtest/gtest.h>

namespace {

using styling::Lighten;
using styling::NearestDisplayColor;
using styling::Shade;

struct ColorCase {
    // Becomes the test's suffix, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* name;
    QColor actual;
    QColor expected;
};

class ColorRuleTable : public testing::TestWithParam<ColorCase> {};

TEST_P(ColorRuleTable, GivesTheExpectedColour) {
    const ColorCase& c = GetParam();
    // Compares alpha too, which the AlphaKept row relies on.
    EXPECT_EQ(c.actual.rgba(), c.expected.rgba())
        << c.name << ": got " << c.actual.red() << "," << c.actual.green() << "," << c.actual.blue()
        << "," << c.actual.alpha();
}

// HalvesRoundUp: 10 per cent of 255 - 250 is 0.5, which rounds to 1 and gives 251.
// ShadeGreenClampsAt255: green loses n - 2, here -1, so 256 is cut to 255.
INSTANTIATE_TEST_SUITE_P(
    ClassicScheme, ColorRuleTable,
    testing::Values(
        ColorCase{"EditLineAtRest", Shade(forms::clBtnFace, 60), {152, 150, 140}},
        ColorCase{"EditLineHot", Lighten(forms::clHighlight, 60), {157, 167, 195}},
        ColorCase{"ButtonFaceAtRest", Lighten(forms::clBtnFace, 16), {219, 216, 209}},
        ColorCase{"ButtonFaceHot", Lighten(forms::clBtnFace, 40), {229, 227, 222}},
        ColorCase{"PictureShadow", Shade(Lighten(forms::clHighlight, 68), 50), {127, 137, 157}},
        ColorCase{"RestingEdgeOutline", Lighten(forms::clBtnShadow, 30), {166, 166, 166}},
        ColorCase{"HalvesRoundUp", Lighten({250, 0, 0}, 10), {251, 26, 26}},
        ColorCase{"PercentCappedAt100", Lighten({1, 2, 3}, 250), {255, 255, 255}},
        ColorCase{"ZeroPercent", Lighten({1, 2, 3}, 0), {1, 2, 3}},
        ColorCase{"AlphaKept", Lighten(QColor(0, 0, 0, 0), 50), QColor(128, 128, 128, 0)},
        ColorCase{"ShadeClampsAtZero", Shade({30, 1, 255}, 50), {0, 0, 205}},
        ColorCase{"ShadeGreenClampsAt255", Shade({255, 255, 255}, 1), {254, 255, 254}},
        ColorCase{"Depth16Nearest565", NearestDisplayColor({219, 216, 209}, 16), {222, 215, 206}},
        ColorCase{"Depth15Nearest555", NearestDisplayColor({219, 216, 209}, 15), {222, 214, 206}},
        ColorCase{
            "Depth8NearestStandard", NearestDisplayColor({219, 216, 209}, 8), {192, 192, 192}},
        ColorCase{"LightenMapsToDisplay", Lighten({212, 208, 200}, 40, 4), {255, 255, 255}},
        ColorCase{"Depth24Identity", NearestDisplayColor({219, 216, 209}, 24), {219, 216, 209}}),
    [](const testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

} // namespace
