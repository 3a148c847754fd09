/*
 * Checks the size, window flags and painting of the flat hint. The FlatHintSize tests compare the
 * returned size with Qt's font metrics, so they measure with the same HintFont that they pass in.
 * The painting test activates a hint at a pointer position, grabs the window and reads single
 * pixels: the frame first, then the strip, the arrow and the text. Its pixel positions come from
 * the grabbed width and height, which are first compared with FlatHintSize.
 */
#include "TestWindow.h"
#include "forms/StoredValues.h"
#include "styling/TFlatHintWindow.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using styling::FlatHintColors;
using styling::FlatHintSize;
using styling::HintPlacement;
using styling::TFlatHintWindow;

QFont HintFont() {
    return forms::StoredFont("MS Sans Serif", -11);
}
const QString kButtonHint = QString::fromUtf8("点击这里进行换算");
const QRect kHintScreen(0, 0, 1024, 768);

using styling_test::Rgb;

TEST(FlatHintSize, ShortHintIsItsTextPlus22WideAndPlus6High) {
    // The 22 extra columns are the frame (1 + 1), the strip (14) and 3 pixels of margin on both
    // sides of the text. The text may therefore take 200 - 22 = 178 pixels before it wraps.
    const QFontMetrics metrics(HintFont());
    const QSize size = FlatHintSize(kButtonHint, HintFont(), 200);
    EXPECT_EQ(size, QSize(metrics.horizontalAdvance(kButtonHint) + 22, 13 + 6));
    EXPECT_LT(size.width(), 200);
}

TEST(FlatHintSize, LongHintWrapsAt178Pixels) {
    const QString text = QString::fromUtf8("选择换算的方式 ").repeated(8).trimmed();
    const QFontMetrics metrics(HintFont());
    // Wider than three full lines, so at least four are needed; the line count below rests on
    // this.
    ASSERT_GT(metrics.horizontalAdvance(text), 3 * 178);
    const QSize size = FlatHintSize(text, HintFont(), 200);
    EXPECT_LE(size.width(), 200);
    // Wrapping leaves less than one phrase of a full line unused, or that phrase would have fitted
    // too.
    EXPECT_GT(size.width(), 200 - metrics.horizontalAdvance(QString::fromUtf8("选择换算的方式 ")));
    // The last line has no leading below it, so adding one leading back makes the height a
    // multiple of the line spacing.
    const int lines = (size.height() - 6 + metrics.leading()) / metrics.lineSpacing();
    EXPECT_GE(lines, 4);
    EXPECT_EQ(size.height() - 6,
              metrics.boundingRect(QRect(0, 0, 178, 0), Qt::TextWordWrap, text).height());
}

TEST(FlatHintSize, ALongerSingleWordWidensTheWindow) {
    // Forty letters without a break opportunity cannot wrap, so the width passes the limit of 200
    // while the height stays at one line, 13 + 6 = 19.
    const QString word(40, QLatin1Char('W'));
    const QSize size = FlatHintSize(word, HintFont(), 200);
    EXPECT_EQ(size.width(), QFontMetrics(HintFont()).horizontalAdvance(word) + 22);
    EXPECT_GT(size.width(), 200);
    EXPECT_EQ(size.height(), 19);
}

TEST(FlatHintSize, AmpersandIsShownAsItStands) {
    const QFontMetrics metrics(HintFont());
    EXPECT_EQ(FlatHintSize("A&B", HintFont(), 200).width(),
              metrics.boundingRect(QRect(0, 0, 178, 0), Qt::TextWordWrap, "A&B").width() + 22);
    // If the ampersand were taken as a mnemonic mark, it would add no width and both sizes would
    // be equal.
    EXPECT_GT(FlatHintSize("A&B", HintFont(), 200).width(),
              FlatHintSize("AB", HintFont(), 200).width());
}

TEST(TFlatHintWindow, IsAPopupThatTakesNoFocusAndLetsTheMouseThrough) {
    TFlatHintWindow window;
    // Qt::ToolTip is made of several bits, and testFlag succeeds when all of them are set.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(window.focusPolicy(), Qt::NoFocus);
}

// A pointer position and the look it must give: the strip lies on the pointer's side, and the
// arrow in the upper or lower end of the strip.
struct PaintCase {
    const char* name;
    QPoint pointer;
    bool stripLeft;
    bool arrowTop;
};

class FlatHintWindowLook : public testing::TestWithParam<PaintCase> {};

TEST_P(FlatHintWindowLook, FrameStripArrowAndText) {
    const PaintCase& c = GetParam();
    TFlatHintWindow window;
    window.SetLook(HintFont(), FlatHintColors{}, 200);
    window.ActivateHint(kButtonHint, c.pointer, kHintScreen);
    const QImage image = window.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    // Fatal on mismatch, because the rows and columns read below are worked out from this size.
    ASSERT_EQ(QSize(w, h), FlatHintSize(kButtonHint, HintFont(), 200));

    const QRgb black = 0x000000u;
    const QRgb white = 0xffffffu;
    // qRgb sets the alpha byte; the mask drops it, as Rgb does for the grabbed pixels.
    const QRgb amber = qRgb(255, 210, 83) & 0xffffffu;
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(Rgb(image, x, 0), black);
        EXPECT_EQ(Rgb(image, x, h - 1), black);
    }
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(Rgb(image, 0, y), black);
        EXPECT_EQ(Rgb(image, w - 1, y), black);
    }
    // The 14-pixel strip along the whole inner height, on the pointer's side.
    const int stripFirst = c.stripLeft ? 1 : w - 15;
    const int stripLast = stripFirst + 13;
    // The inner row at the end away from the arrow, where the strip shows its plain colour over
    // all 14 columns.
    const int arrowFreeRow = c.arrowTop ? h - 2 : 1;
    for (int x = stripFirst; x <= stripLast; ++x) {
        EXPECT_EQ(Rgb(image, x, arrowFreeRow), amber) << "x " << x;
    }
    EXPECT_EQ(Rgb(image, c.stripLeft ? stripLast + 1 : stripFirst - 1, arrowFreeRow), white);
    // The arrow: solid, about 8 x 8, its point in the strip's corner nearest the pointer.
    int arrowPixels = 0;
    QRect arrowBounds;
    // Starts inside the frame, which is black too and would otherwise count as arrow.
    for (int y = 1; y < h - 1; ++y) {
        for (int x = stripFirst; x <= stripLast; ++x) {
            if (Rgb(image, x, y) == black) {
                ++arrowPixels;
                arrowBounds |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_GE(arrowPixels, 28);
    EXPECT_LE(arrowBounds.width(), 9);
    EXPECT_LE(arrowBounds.height(), 9);
    const QPoint tip(c.stripLeft ? arrowBounds.left() : arrowBounds.right(),
                     c.arrowTop ? arrowBounds.top() : arrowBounds.bottom());
    const QPoint corner(c.stripLeft ? stripFirst : stripLast, c.arrowTop ? 1 : h - 2);
    EXPECT_LE((tip - corner).manhattanLength(), 6);
    // A corner of the bounding box need not be a painted pixel, so the tip itself is checked as
    // well.
    EXPECT_EQ(Rgb(image, tip.x(), tip.y()), black);
    // The text beside the strip, 3 pixels in; white elsewhere.
    const int textLeft = c.stripLeft ? 18 : 4;
    const int textRight = textLeft + (w - 22) - 1;
    int dark = 0;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const bool inStrip = x >= stripFirst && x <= stripLast;
            // Pale pixels from smoothed glyph edges are passed over; the strip is skipped because
            // its arrow is dark.
            if (inStrip || qGray(image.pixel(x, y)) > 128) {
                continue;
            }
            ++dark;
            EXPECT_GE(x, textLeft);
            EXPECT_LE(x, textRight);
        }
    }
    // Without this, a window with no text at all would pass the loop above.
    EXPECT_GT(dark, 50);
}

// The screen's middle lines are x = 512 and y = 384, so 100 and 900 fall left and right, 100 and
// 700 above and below.
INSTANTIATE_TEST_SUITE_P(Quarters, FlatHintWindowLook,
                         testing::Values(PaintCase{"TopLeft", {100, 100}, true, true},
                                         PaintCase{"TopRight", {900, 100}, false, true},
                                         PaintCase{"BottomLeft", {100, 700}, true, false},
                                         PaintCase{"BottomRight", {900, 700}, false, false}),
                         [](const testing::TestParamInfo<PaintCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
