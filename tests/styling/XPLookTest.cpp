/*
 * Checks how the styling component changes edits and buttons, by reading pixels from grabbed
 * widgets. Most tests build a TestWindow, show it, set the focus and pointer state they need, grab
 * the control and compare colours and positions with fixed values or with the ColorRules
 * functions. Focus matters throughout, because a focused control is drawn hot; button tests that
 * want the resting look first give the focus to an edit. The reach tests look at which controls
 * receive look objects at all, and low depths are simulated through TestWindow's depth function.
 */
#include "TestWindow.h"

#include "forms/SystemColors.h"
#include "styling/ColorRules.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TXPMenu.h"
#include "styling/XPButtonLook.h"
#include "styling/XPEditLook.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace styling_test;
using styling::Lighten;
using styling::Shade;

const QRgb kEditLineRest = qRgb(152, 150, 140) & 0xffffffu;
const QRgb kEditLineHot = qRgb(157, 167, 195) & 0xffffffu;
const QRgb kFaceRest = qRgb(219, 216, 209) & 0xffffffu;
const QRgb kFaceHot = qRgb(229, 227, 222) & 0xffffffu;
// kCrimson with its channels moved 30 % of the way to 255: 151 + 0.3 x 104 gives 182, 41 gives 105
// and 56 gives 116.
const QRgb kDimmedCrimson = qRgb(182, 105, 116) & 0xffffffu;
const QRgb kPictureShadow = qRgb(127, 137, 157) & 0xffffffu;

// Counterpart of PointerEnters; also delivered at once, without moving the real cursor.
void PointerLeaves(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

// Where the picture's crimson pixels are in a grabbed button.
struct Found {
    int left = -1;
    int top = -1;
    bool any = false;
};

// Finds exact matches, so blended pixels do not count. Rows are scanned from the top, so the first
// match fixes top, while left is the smallest column over all rows; the two may come from
// different pixels. Without a match, both stay -1 and any stays false.
Found FindColor(const QImage& image, QRgb color) {
    Found found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Rgb(image, x, y) != color) {
                continue;
            }
            found.left = found.any ? std::min(found.left, x) : x;
            found.top = found.any ? found.top : y;
            found.any = true;
        }
    }
    return found;
}

TEST(XPEditLook, LosesItsEdgeAndBecomes19HighWithItsTopKept) {
    TestWindow w;
    // Loading the styling alone does not resize the box; the change comes with showing the window.
    EXPECT_EQ(w.edit1->height(), 21);
    w.ShowActive();
    EXPECT_EQ(w.edit1->geometry(), QRect(46, 5, 146, 19));
    EXPECT_EQ(w.edit2->geometry(), QRect(46, 31, 146, 19));
    const QImage image = Grab(w.edit2);
    // Frame in the window-frame colour all round, inner line just inside it, white within.
    for (const QPoint p : {QPoint(0, 9), QPoint(145, 9), QPoint(70, 0), QPoint(70, 18)}) {
        EXPECT_EQ(Rgb(image, p.x(), p.y()), Rgb(forms::clWindowFrame)) << p.x() << "," << p.y();
    }
    for (const QPoint p : {QPoint(1, 9), QPoint(144, 9), QPoint(70, 1), QPoint(70, 17)}) {
        EXPECT_EQ(Rgb(image, p.x(), p.y()), kEditLineRest) << p.x() << "," << p.y();
    }
    EXPECT_EQ(Rgb(image, 2, 9), Rgb(forms::clWindow));
}

TEST(XPEditLook, BoxOfAScaledWindowLosesTheSameTwoPixels) {
    TestWindow w;
    // Resized after loading but before the first showing. 32 becomes 30, so two pixels are taken
    // off and no fixed height of 19 is set.
    w.edit1->setGeometry(71, 8, 224, 32);
    w.ShowActive();
    EXPECT_EQ(w.edit1->geometry(), QRect(71, 8, 224, 30));
    // Shown again later, it keeps its height.
    w.form.hide();
    // A second showing must not take off another two pixels, which would give 28.
    w.ShowActive();
    EXPECT_EQ(w.edit1->geometry(), QRect(71, 8, 224, 30));
}

TEST(XPEditLook, InnerLineShowsFocusAndPointer) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    // The colours below mean nothing if the window system did not grant the focus.
    ASSERT_TRUE(w.edit1->hasFocus());
    EXPECT_EQ(Rgb(Grab(w.edit1), 1, 9), kEditLineHot);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), kEditLineRest);

    // The pointer alone makes the line hot; the focus stays in edit1.
    PointerEnters(w.edit2);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), kEditLineHot);
    PointerLeaves(w.edit2);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), kEditLineRest);

    // Losing the focus ends the hot state even with the pointer still over the box.
    PointerEnters(w.edit1);
    // No leave event is sent to edit1, so the change there comes from the focus alone.
    w.edit2->setFocus();
    EXPECT_EQ(Rgb(Grab(w.edit1), 1, 9), kEditLineRest);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), kEditLineHot);
}

TEST(XPEditLook, DisabledBoxDoesNotBecomeHotUnderThePointer) {
    TestWindow w;
    w.ShowActive();
    // Takes the focus away from both boxes, so that a hot line could come only from the pointer.
    w.button->setFocus();
    w.edit2->setEnabled(false);
    PointerEnters(w.edit2);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), kEditLineRest);
}

TEST(XPButtonLook, RestingButtonHasTheLightFaceShadowEdgeAndDimmedPicture) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    const QImage image = Grab(w.button);
    const int h = image.height();
    const int wd = image.width();
    // Column 3 lies inside the edge and left of the centred picture and caption, so it shows the
    // plain face.
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceRest);
    EXPECT_EQ(Rgb(image, 0, 0), Rgb(forms::clBtnFace)) << "rounded-off corner";
    EXPECT_EQ(Rgb(image, 0, h / 2), Rgb(Lighten(forms::clBtnShadow, 30))) << "outline";
    EXPECT_EQ(Rgb(image, wd / 2, 0), Rgb(Lighten(forms::clBtnShadow, 30))) << "outline";
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), Rgb(Shade(forms::clBtnShadow, 50))) << "shading";
    EXPECT_EQ(Rgb(image, wd / 2, h - 1), Rgb(Shade(forms::clBtnShadow, 50))) << "shading";

    // The picture: lightened by 30, its top row of crimson at 5 + 2, centred with the caption.
    EXPECT_FALSE(FindColor(image, Rgb(kCrimson)).any);
    const Found dimmed = FindColor(image, kDimmedCrimson);
    ASSERT_TRUE(dimmed.any);
    // TextShowMnemonic leaves the ampersand out of the width, as the drawn caption does.
    const int captionWidth = QFontMetrics(w.button->font())
                                 .size(Qt::TextShowMnemonic, QString::fromUtf8("换算(&C)"))
                                 .width();
    // The glyph's first crimson row and column are both 2. A 16-pixel picture in a 25-pixel button
    // starts at 4 + 1 = 5, which puts the crimson at row 7.
    EXPECT_EQ(dimmed.top, (25 - 16) / 2 + 1 + 2);
    // Picture, a gap of 4 and caption are centred as one block in the width of 68.
    EXPECT_EQ(dimmed.left, (68 - (16 + 4 + captionWidth)) / 2 + 2);
    EXPECT_FALSE(FindColor(image, kPictureShadow).any);
}

TEST(XPButtonLook, HotButtonIsLighterWithFullColourPictureRaisedOverItsShadow) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    // Taken before the pointer enters, as the reference for the raised position.
    const Found rest = FindColor(Grab(w.button), kDimmedCrimson);
    PointerEnters(w.button);
    const QImage image = Grab(w.button);
    const int h = image.height();
    // The hot edge is derived from the highlight colour, where the resting edge comes from the
    // button shadow; outline and shading are then made from it in the same way, by 30 and 50.
    const QColor edge = Lighten(forms::clHighlight, 60);
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceHot);
    EXPECT_EQ(Rgb(image, 0, h / 2), Rgb(Lighten(edge, 30)));
    EXPECT_EQ(Rgb(image, image.width() - 1, h / 2), Rgb(Shade(edge, 50)));

    const Found full = FindColor(image, Rgb(kCrimson));
    ASSERT_TRUE(full.any);
    EXPECT_FALSE(FindColor(image, kDimmedCrimson).any);
    // Raised one pixel up and left, because the button does not have the focus.
    EXPECT_EQ(full.left, rest.left - 1);
    EXPECT_EQ(full.top, rest.top - 1);
    // The shadow: the picture's pixels again, two right and two down, under the picture.
    // The picture's crimson starts at its column 2 and row 2; its pixel (8, 13) casts the
    // shadow pixel (10, 15), and its pixel (2, 11) the leftmost one at (4, 13).
    const QPoint origin(full.left - 2, full.top - 2);
    EXPECT_EQ(Rgb(image, origin.x() + 10, origin.y() + 15), kPictureShadow);
    EXPECT_EQ(Rgb(image, origin.x() + 4, origin.y() + 13), kPictureShadow);
    EXPECT_EQ(FindColor(image, kPictureShadow).left, origin.x() + 4);

    PointerLeaves(w.button);
    EXPECT_EQ(Rgb(Grab(w.button), 3, h / 2), kFaceRest);
}

TEST(XPButtonLook, FocusedButtonIsHotButNotRaisedAndKeepsItsEdgeAfterThePointerLeft) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    // The resting position, to show below that focus alone does not move the picture.
    const Found rest = FindColor(Grab(w.button), kDimmedCrimson);
    w.button->setFocus(Qt::TabFocusReason);
    QImage image = Grab(w.button);
    const int h = image.height();
    const QColor edge = Lighten(forms::clHighlight, 60);
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceHot);
    EXPECT_EQ(Rgb(image, 0, h / 2), Rgb(Lighten(edge, 30)));
    const Found full = FindColor(image, Rgb(kCrimson));
    EXPECT_EQ(full.left, rest.left);
    EXPECT_EQ(full.top, rest.top);
    // The shadow belongs to the hot look, raised or not.
    EXPECT_TRUE(FindColor(image, kPictureShadow).any);

    PointerEnters(w.button);
    // Leaving ends the hot face and picture although the button still has the focus. The edge
    // follows the focus and so keeps its highlight colours.
    PointerLeaves(w.button);
    image = Grab(w.button);
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceRest);
    EXPECT_TRUE(FindColor(image, kDimmedCrimson).any);
    EXPECT_EQ(Rgb(image, 0, h / 2), Rgb(Lighten(edge, 30))) << "focused edge stays";
}

TEST(XPButtonLook, ShadingLineMovesToLeftAndTopWhilePressed) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    // Outline and shading swap sides while the button is down: normally the outline is left and
    // top and the shading right and bottom.
    const QColor edge = Lighten(forms::clHighlight, 60);
    const QRgb shading = Rgb(Shade(edge, 50));
    const QRgb outline = Rgb(Lighten(edge, 30));
    PointerEnters(w.button);
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(30, 12));
    QImage image = Grab(w.button);
    const int h = image.height();
    const int wd = image.width();
    EXPECT_EQ(Rgb(image, 0, h / 2), shading);
    EXPECT_EQ(Rgb(image, wd / 2, 0), shading);
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), outline);
    EXPECT_EQ(Rgb(image, wd / 2, h - 1), outline);

    // Moving off while held ends the hot and pressed states; coming back restores them.
    QTest::mouseMove(w.button, QPoint(100, 12));
    // x = 100 is outside the 68-pixel-wide button. The event names the left button as held, which
    // makes it a drag and not a plain hover.
    QMouseEvent away(QEvent::MouseMove, QPointF(100, 12), w.button->mapToGlobal(QPointF(100, 12)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.button, &away);
    image = Grab(w.button);
    // The shading is back on the right, in the highlight tone that the focus keeps, while the face
    // is already at rest.
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), Rgb(Shade(edge, 50))) << "focused, not pressed";
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceRest);
    QMouseEvent back(QEvent::MouseMove, QPointF(30, 12), w.button->mapToGlobal(QPointF(30, 12)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.button, &back);
    // Re-entering with the button still held presses it again, without a new mouse press.
    EXPECT_EQ(Rgb(Grab(w.button), 0, h / 2), shading);

    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 12));
    image = Grab(w.button);
    // After the release the sides are back to normal, and the edge still has its highlight
    // colours.
    EXPECT_EQ(Rgb(image, 0, h / 2), outline);
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), shading);
}

TEST(XPButtonLook, SpaceHeldPressesTheButton) {
    TestWindow w;
    w.ShowActive();
    w.button->setFocus();
    const QColor edge = Lighten(forms::clHighlight, 60);
    // No pointer is involved: the focus makes the face hot, and the held key swaps the edge lines
    // as a mouse press does.
    QTest::keyPress(w.button, Qt::Key_Space);
    QImage image = Grab(w.button);
    const int h = image.height();
    EXPECT_EQ(Rgb(image, 0, h / 2), Rgb(Shade(edge, 50)));
    EXPECT_EQ(Rgb(image, 3, h / 2), kFaceHot);
    QTest::keyRelease(w.button, Qt::Key_Space);
    // After the release the shading is on the right again.
    EXPECT_EQ(Rgb(Grab(w.button), image.width() - 1, h / 2), Rgb(Shade(edge, 50)));
}

TEST(XPButtonLook, LowColourDisplayRestsOnPlainFaceWithUndimmedPicture) {
    // The function replaces the screen's real depth, so the result does not depend on the machine
    // that runs the test.
    TestWindow w([] { return 8; });
    w.ShowActive();
    w.edit1->setFocus();
    QImage image = Grab(w.button);
    EXPECT_EQ(Rgb(image, 3, image.height() / 2), Rgb(forms::clBtnFace));
    EXPECT_TRUE(FindColor(image, Rgb(kCrimson)).any);
    EXPECT_FALSE(FindColor(image, kDimmedCrimson).any);
    PointerEnters(w.button);
    image = Grab(w.button);
    // The hot button here contains white shaded by 50, and not the picture shadow used at full
    // depth.
    EXPECT_TRUE(FindColor(image, Rgb(Shade(QColor(255, 255, 255), 50))).any) << "white base";
    EXPECT_FALSE(FindColor(image, kPictureShadow).any);
}

TEST(XPButtonLook, DepthOf16BitsKeepsTheDimmedPicture) {
    TestWindow w([] { return 16; });
    w.ShowActive();
    w.edit1->setFocus();
    const QImage image = Grab(w.button);
    // The colour of kFaceRest, mapped to what 16 bits can show.
    EXPECT_EQ(Rgb(image, 3, image.height() / 2),
              Rgb(styling::NearestDisplayColor(QColor(219, 216, 209), 16)));
    // Checks that the full crimson is gone; no exact dimmed value is expected at this depth.
    EXPECT_FALSE(FindColor(image, Rgb(kCrimson)).any);
}

TEST(XPButtonLook, CaptionIsDrawnWithItsMnemonicUnderlined) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    const QImage image = Grab(w.button);
    const QFontMetrics metrics(w.button->font());
    // The caption is centred in the button's height of 25.
    const int textTop = (25 - metrics.height()) / 2;
    // Begins at the baseline, since the underline is drawn below it. Letters above would have long
    // strokes of their own.
    const int underlineFrom = textTop + metrics.ascent();
    int longestRun = 0;
    for (int y = underlineFrom; y < textTop + metrics.height() + 1; ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel of another colour resets the run, so longestRun is the longest unbroken
            // horizontal stroke.
            run = Rgb(image, x, y) == Rgb(forms::clWindowText) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    EXPECT_GE(longestRun, 4);
}

TEST(XPMenuReach, OnlyControlsPlacedDirectlyOnTheFormAreStyled) {
    TestWindow w;
    // Added after the window's own styling component was loaded, which is why a second one is
    // loaded further down.
    auto* editInFrame = new controls::TEdit(w.frame);
    editInFrame->setGeometry(2, 2, 50, 21);
    auto* buttonInFrame = new controls::TBitBtn(w.frame);
    buttonInFrame->SetGlyph(ArrowGlyph());
    // A second styling component sees them too, but does not reach into the frame.
    styling::TXPMenu second(&w.form);
    second.Loaded();
    w.ShowActive();
    // Counts the look objects that are direct children of a control; a styled control owns at
    // least one.
    const auto looks = [](QObject* o) {
        return o->findChildren<styling::XPEditLook*>(QString(), Qt::FindDirectChildrenOnly).size() +
               o->findChildren<styling::XPButtonLook*>(QString(), Qt::FindDirectChildrenOnly)
                   .size();
    };
    EXPECT_EQ(looks(editInFrame), 0);
    EXPECT_EQ(looks(buttonInFrame), 0);
    EXPECT_EQ(looks(w.radio1), 0);
    EXPECT_EQ(looks(w.frame), 0);
    // The height confirms it from outside: a styled edit would have become 19 high.
    EXPECT_EQ(editInFrame->height(), 21);
    // At least one, not exactly one, because two styling components have been loaded for this
    // form.
    EXPECT_GE(looks(w.edit1), 1);
    EXPECT_GE(looks(w.button), 1);
}

TEST(XPMenuReach, InactiveStylingStylesNothing) {
    forms::TForm form;
    auto* edit = new controls::TEdit(form.ClientArea());
    edit->setGeometry(0, 0, 100, 21);
    styling::TXPMenu menu(&form);
    // Set before Loaded, so that the component is already inactive when it is loaded and the form
    // is shown.
    menu.setProperty("Active", false);
    menu.Loaded();
    form.show();
    EXPECT_EQ(edit->height(), 21);
}

} // namespace

namespace {

TEST(XPEditLook, HotLineIsMappedToTheColoursOfALowColourDisplay) {
    styling_test::TestWindow w([] { return 8; });
    w.ShowActive();
    w.edit1->setFocus();
    const QImage image = w.edit1->grab().toImage();
    // The colour of kEditLineHot, passed through the mapping for 8 bits.
    EXPECT_EQ(styling_test::Rgb(image, 1, 9),
              styling_test::Rgb(styling::NearestDisplayColor(QColor(157, 167, 195), 8)));
    // Pins the mapped value itself; the comparison above would also pass if NearestDisplayColor
    // returned another colour.
    EXPECT_EQ(styling_test::Rgb(image, 1, 9), qRgb(192, 192, 192) & 0xffffffu);
}

} // namespace
