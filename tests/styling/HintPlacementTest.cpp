/*
 * Checks where PlaceHint puts a hint window and which corner gets the arrow. The quarter of the
 * screen that holds the pointer decides both, and the window opens from the pointer towards the
 * middle of the screen. The table works on a screen at the origin; the last test uses one that
 * starts elsewhere.
 */
#include "styling/TFlatHintWindow.h"

#include <gtest/gtest.h>

namespace {

using styling::HintPlacement;
using styling::PlaceHint;
using Corner = HintPlacement::Corner;

struct PlacementCase {
    const char* name;
    QPoint pointer;
    QPoint topLeft;
    Corner corner;
};

// A 1024 x 768 primary screen; the window is 126 x 19.
const QRect kScreen(0, 0, 1024, 768);
const QSize kSize(126, 19);

class HintPlacementTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(HintPlacementTable, PlacesByTheQuarterOfThePrimaryScreen) {
    const PlacementCase& c = GetParam();
    const HintPlacement placement = PlaceHint(c.pointer, kSize, kScreen);
    EXPECT_EQ(placement.topLeft, c.topLeft);
    EXPECT_EQ(placement.arrowCorner, c.corner);
}

// The gap is 12 pixels in both directions for the top left quarter and 5 for the others: (400,
// 300) gives (412, 312), while (700, 300) gives x = 700 - 126 - 5 = 569 and y = 305. A pointer
// outside the screen counts as bottom right, whatever its height.
INSTANTIATE_TEST_SUITE_P(
    Quarters, HintPlacementTable,
    testing::Values(
        PlacementCase{"TopLeft", {400, 300}, {412, 312}, Corner::TopLeft},
        PlacementCase{"TopRight", {700, 300}, {700 - 126 - 5, 305}, Corner::TopRight},
        PlacementCase{"BottomLeft", {400, 500}, {405, 500 - 19 - 5}, Corner::BottomLeft},
        PlacementCase{
            "BottomRight", {700, 500}, {700 - 126 - 5, 500 - 19 - 5}, Corner::BottomRight},
        PlacementCase{
            "VerticalMiddleLineIsRight", {512, 100}, {512 - 126 - 5, 105}, Corner::TopRight},
        PlacementCase{"LeftOfVerticalMiddleLine", {511, 100}, {523, 112}, Corner::TopLeft},
        PlacementCase{
            "HorizontalMiddleLineIsLower", {100, 384}, {105, 384 - 19 - 5}, Corner::BottomLeft},
        PlacementCase{
            "CentreIsBottomRight", {512, 384}, {512 - 126 - 5, 384 - 19 - 5}, Corner::BottomRight},
        PlacementCase{"OffThePrimaryScreenRight",
                      {1500, 10},
                      {1500 - 126 - 5, 10 - 19 - 5},
                      Corner::BottomRight},
        PlacementCase{"OffThePrimaryScreenLeft",
                      {-50, 10},
                      {-50 - 126 - 5, 10 - 19 - 5},
                      Corner::BottomRight},
        PlacementCase{"NotPushedBackNearTheEdge", {1020, 2}, {1020 - 126 - 5, 7}, Corner::TopRight},
        PlacementCase{"NotPushedBackAtTheBottom", {3, 766}, {8, 766 - 19 - 5}, Corner::BottomLeft}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(HintPlacement, QuartersOfAScreenNotAtTheOrigin) {
    // The middle line is at 1920 + 1280 / 2 = 2560, so halves must be taken from the screen's own
    // left edge. The pointer at x = 100 is off this screen.
    const QRect screen(1920, 0, 1280, 1024);
    EXPECT_EQ(PlaceHint({2000, 100}, kSize, screen).arrowCorner, Corner::TopLeft);
    EXPECT_EQ(PlaceHint({2560, 100}, kSize, screen).arrowCorner, Corner::TopRight);
    EXPECT_EQ(PlaceHint({100, 100}, kSize, screen).arrowCorner, Corner::BottomRight);
}

} // namespace
