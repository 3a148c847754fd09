/*
 * Renders a group box frame off screen and checks its pixels, then its mnemonic, focus and
 * accessibility behaviour. Each test builds its own `FrameOnWindow`, so colour, font or caption
 * changes cannot leak into another test. The pixel checks use fixed rows and columns that hold
 * only while the stored font is 13 pixels high.
 */
#include "TestWindow.h"
#include "forms/StoredValues.h"
#include "forms/SystemColors.h"
#include "styling/TFlatGroupBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using styling::TFlatGroupBox;

const QColor kBorder{160, 150, 131};

// The window the frame sits on: classic button face, the window's stored font.
struct FrameOnWindow {
    QWidget window;
    // Owned by `window` as its Qt child, so it is never deleted here.
    TFlatGroupBox* frame;

    FrameOnWindow() {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, forms::clBtnFace);
        palette.setColor(QPalette::WindowText, forms::clWindowText);
        window.setPalette(palette);
        window.setFont(forms::StoredFont("MS Sans Serif", -11));
        window.resize(195, 123);
        frame = new TFlatGroupBox(&window);
        frame->setGeometry(11, 59, 97, 57);
        frame->SetCaption(QString::fromUtf8("转换方式(&F)"));
    }

    // `grab()` paints a widget that was never shown, and pixel (0, 0) is the frame's own corner,
    // not the window's.
    QImage Grab() { return frame->grab().toImage(); }
};

using styling_test::Rgb;

TEST(FlatGroupBox, TopLineRunsThroughTheCaptionMiddleAndOpensUnderIt) {
    FrameOnWindow f;
    // The top line sits at half the font height, 13 / 2 = 6; another height would invalidate every
    // fixed y below.
    ASSERT_EQ(QFontMetrics(f.frame->font()).height(), 13);
    const QImage image = f.Grab();
    const int w = image.width();
    const int h = image.height();
    // Measured with the ampersand included, so the opening is wider than the text actually drawn.
    const int captionWidth =
        QFontMetrics(f.frame->font()).horizontalAdvance(QString::fromUtf8("转换方式(&F)"));
    // Guarantees that some top line remains right of the opening; in a frame 97 wide, the caption
    // must measure less than 83.
    ASSERT_LT(captionWidth + 13, w - 1);

    // Top line at y 6 from x 0 to 5 and from x W + 13 to the right edge; open between.
    for (int x = 0; x < w; ++x) {
        const bool open = x >= 6 && x <= captionWidth + 12;
        if (!open) {
            EXPECT_EQ(Rgb(image, x, 6), kBorder.rgb() & 0xffffffu) << "x " << x;
        } else if (x < 10 || x > captionWidth + 8) {
            // Outside the drawn caption the opening shows the face colour.
            EXPECT_EQ(Rgb(image, x, 6), forms::clBtnFace.rgb() & 0xffffffu) << "x " << x;
        }
    }
    // Left, right and bottom edges; nothing above the top line at the corners.
    for (int y = 6; y < h; ++y) {
        EXPECT_EQ(Rgb(image, 0, y), kBorder.rgb() & 0xffffffu) << "y " << y;
        EXPECT_EQ(Rgb(image, w - 1, y), kBorder.rgb() & 0xffffffu) << "y " << y;
    }
    for (int x = 0; x < w; ++x) {
        EXPECT_EQ(Rgb(image, x, h - 1), kBorder.rgb() & 0xffffffu) << "x " << x;
    }
    EXPECT_EQ(Rgb(image, 0, 5), forms::clBtnFace.rgb() & 0xffffffu);
    EXPECT_EQ(Rgb(image, w - 1, 5), forms::clBtnFace.rgb() & 0xffffffu);
    EXPECT_EQ(Rgb(image, w / 2, h / 2), forms::clBtnFace.rgb() & 0xffffffu);
}

TEST(FlatGroupBox, CaptionIsDrawnFromXTenInTheWindowTextColour) {
    FrameOnWindow f;
    const QImage image = f.Grab();
    // Stays -1 if no dark pixel is found, which then fails the lower bound check.
    int leftmostText = -1;
    bool underline = false;
    for (int x = 0; x < image.width() && leftmostText < 0; ++x) {
        for (int y = 0; y < 13; ++y) {
            // The threshold separates text from border: `kBorder` has a grey value of about 150,
            // well above 60.
            if (qGray(image.pixel(x, y)) < 60) {
                leftmostText = x;
                break;
            }
        }
    }
    // The mnemonic letter F is underlined: a dark run somewhere on the rows below the baseline.
    const int baseline = QFontMetrics(f.frame->font()).ascent();
    for (int y = baseline; y < 13 && !underline; ++y) {
        int run = 0;
        for (int x = 10; x < image.width(); ++x) {
            // A light pixel resets the run, so only four adjacent dark pixels in one row count as
            // an underline.
            run = qGray(image.pixel(x, y)) < 60 ? run + 1 : 0;
            underline = underline || run >= 4;
        }
    }
    EXPECT_GE(leftmostText, 10);
    EXPECT_LE(leftmostText, 12);
    EXPECT_TRUE(underline);
}

TEST(FlatGroupBox, RepaintsWhenCaptionColourOrFontChange) {
    FrameOnWindow f;
    const QImage before = f.Grab();
    f.frame->SetColorBorder(QColor(255, 0, 0));
    EXPECT_EQ(Rgb(f.Grab(), 0, 6), 0xff0000u);

    f.frame->SetCaption("A");
    const int shortWidth = QFontMetrics(f.frame->font()).horizontalAdvance("A");
    // The opening for the new caption ends at `shortWidth + 12`, so this column must be line
    // again.
    EXPECT_EQ(Rgb(f.Grab(), shortWidth + 20, 6), 0xff0000u);

    QFont bigger = f.window.font();
    bigger.setPixelSize(20);
    // Set on the window, not the frame, so the change has to arrive through font inheritance.
    f.window.setFont(bigger);
    EXPECT_EQ(Rgb(f.Grab(), 0, QFontMetrics(bigger).height() / 2), 0xff0000u);
    EXPECT_NE(before, f.Grab());
}

TEST(FlatGroupBox, IsNeverATabStopAndTakesItsOwnMnemonic) {
    FrameOnWindow f;
    EXPECT_EQ(f.frame->focusPolicy(), Qt::NoFocus);
    f.window.show();
    EXPECT_FALSE(f.frame->AcceptMnemonic(u'C'));
    EXPECT_TRUE(f.frame->AcceptMnemonic(u'f'));
    // `NoFocus` blocks Tab and clicks but not `setFocus()`. `focusWidget()` is used because,
    // unlike `hasFocus()`, it doesn't depend on the window being active.
    EXPECT_EQ(f.window.focusWidget(), f.frame);
}

TEST(FlatGroupBox, DisabledCaptionIsEmbossed) {
    FrameOnWindow f;
    f.frame->setEnabled(false);
    const QImage image = f.Grab();
    bool highlight = false;
    bool shadow = false;
    // Scans one row beyond the 13 pixel text height, so a copy offset down by a pixel is still
    // seen.
    for (int y = 0; y < 14; ++y) {
        for (int x = 10; x < image.width() - 10; ++x) {
            highlight = highlight || Rgb(image, x, y) == 0xffffffu;
            shadow = shadow || Rgb(image, x, y) == 0x808080u;
        }
    }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
}

} // namespace

TEST(FlatGroupBox, IsAGroupNamedByItsShownCaptionForAssistiveTechnology) {
    // Must precede the query, because Qt caches the interface it first creates for an object.
    styling::InstallFlatGroupBoxAccessible();
    FrameOnWindow w;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.frame);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
    // The name drops the mnemonic marker: "(&F)" is exposed as "(F)".
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("转换方式(F)"));
}
