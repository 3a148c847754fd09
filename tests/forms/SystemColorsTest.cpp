// Where the system colours come from: the classic scheme for a light desktop or none, the
// toolkit's palette for a dark one; and windows that follow when the desktop changes.

#include "forms/SystemColors.h"
#include "dialogs/ErrorBox.h"
#include "forms/FormReader.h"
#include "forms/TForm.h"
#include "styling/ClassicLook.h"
#include "tests/PaletteOf.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using quindrel::testpalette::PaletteOf;

// The window's palette of the classic system colours.
QPalette ClassicPalette() {
    // A default-constructed scheme holds the classic colours, so the "Classic" case below is a
    // round trip: scheme to palette and back to an equal scheme.
    return styling::SchemePalette(forms::SystemColorScheme{});
}

QPalette DarkPalette() {
    QPalette p = PaletteOf({
        {QPalette::Window, QColor(50, 50, 50)},
        {QPalette::WindowText, QColor(240, 240, 240)},
        {QPalette::Button, QColor(48, 48, 48)},
        {QPalette::ButtonText, QColor(230, 230, 230)},
        {QPalette::Base, QColor(36, 36, 36)},
        {QPalette::Text, QColor(240, 240, 240)},
        {QPalette::Highlight, QColor(20, 60, 120)},
        {QPalette::HighlightedText, QColor(250, 250, 250)},
        {QPalette::Light, QColor(75, 75, 75)},
        {QPalette::Midlight, QColor(62, 62, 62)},
        {QPalette::Dark, QColor(33, 33, 33)},
        {QPalette::Shadow, QColor(25, 25, 25)},
        {QPalette::ToolTipBase, QColor(60, 60, 60)},
        {QPalette::ToolTipText, QColor(235, 235, 235)},
    });
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return p;
}

struct LightCase {
    // Becomes the end of the test's name, so it must be unique among the cases and made of letters
    // and digits.
    const char* name;
    QPalette palette;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.name;
}

class LightDesktop : public testing::TestWithParam<LightCase> {};

TEST_P(LightDesktop, GivesTheClassicScheme) {
    const forms::SystemColorScheme scheme = styling::SchemeFromDesktop(GetParam().palette);
    EXPECT_FALSE(styling::IsDarkPalette(GetParam().palette));
    EXPECT_EQ(scheme.btnFace, QColor(212, 208, 200));
    EXPECT_EQ(scheme.highlight, QColor(10, 36, 106));
    EXPECT_EQ(scheme.btnShadow, QColor(128, 128, 128));
    EXPECT_EQ(scheme.windowText, QColor(0, 0, 0));
    EXPECT_EQ(scheme.window, QColor(255, 255, 255));
    EXPECT_EQ(scheme.windowFrame, QColor(0, 0, 0));
    // Covers the fields not named above. The literal values are still needed: this comparison
    // alone would go on passing if the defaults themselves were changed.
    EXPECT_TRUE(scheme == forms::SystemColorScheme{});
}

QPalette GtkLightPalette() {
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window.
    // Button and window are 239, so a scheme that copied them would miss the classic face of 212,
    // 208, 200.
    QPalette p(QColor(0, 0, 0), QColor(239, 239, 239), QColor(255, 255, 255), QColor(159, 159, 159),
               QColor(184, 184, 184), QColor(0, 0, 0), QColor(255, 255, 255), QColor(255, 255, 255),
               QColor(239, 239, 239));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    return p;
}

// GoogleTest evaluates these values inside InitGoogleTest. Where main calls that before it creates
// the QApplication, as WidgetTestMain.cpp does, a palette here cannot come from the application
// and has to be built from given colours.
INSTANTIATE_TEST_SUITE_P(
    Palettes, LightDesktop,
    testing::Values(LightCase{"GtkLight", GtkLightPalette()},
                    LightCase{"Classic", ClassicPalette()},
                    // A desktop that gives no palette: the toolkit's own grey one.
                    LightCase{"ToolkitDefault", QPalette(QColor(Qt::lightGray))}),
    [](const testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

TEST(DarkDesktopScheme, TakesEachSystemColourFromItsRole) {
    const QPalette p = DarkPalette();
    // Stops here if the palette counts as light: the scheme would then be the classic one and the
    // comparisons below would only repeat that one failure.
    ASSERT_TRUE(styling::IsDarkPalette(p));
    const forms::SystemColorScheme s = styling::SchemeFromDesktop(p);
    EXPECT_EQ(s.btnFace, QColor(48, 48, 48));
    EXPECT_EQ(s.window, QColor(36, 36, 36));
    EXPECT_EQ(s.windowText, QColor(240, 240, 240));
    EXPECT_EQ(s.btnText, QColor(230, 230, 230));
    EXPECT_EQ(s.highlight, QColor(20, 60, 120));
    EXPECT_EQ(s.highlightText, QColor(250, 250, 250));
    EXPECT_EQ(s.btnShadow, QColor(33, 33, 33));
    EXPECT_EQ(s.btnHighlight, QColor(75, 75, 75));
    EXPECT_EQ(s.light3D, QColor(62, 62, 62));
    EXPECT_EQ(s.dkShadow3D, QColor(25, 25, 25));
    // Shadow feeds two fields, this one and dkShadow3D, hence the same 25 twice.
    EXPECT_EQ(s.windowFrame, QColor(25, 25, 25));
    EXPECT_EQ(s.grayText, QColor(120, 120, 120));
    EXPECT_EQ(s.infoBk, QColor(60, 60, 60));
    EXPECT_EQ(s.infoText, QColor(235, 235, 235));
}

TEST(DarkDesktopScheme, TextThatWouldNotStandOutTakesBlackOrWhite) {
    QPalette p = DarkPalette();
    // Light text on a middle blue: 3.2 : 1; black on it: 6.4 : 1.
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, QColor(240, 240, 240));
    // The 240 given for the text is not passed on; of black and white, black has the higher
    // contrast against this blue.
    EXPECT_EQ(styling::SchemeFromDesktop(p).highlightText, QColor(0, 0, 0));
}

TEST(DarkDesktopScheme, ValueBoxTextStandsOutFromALightWindowColour) {
    QPalette p = DarkPalette();
    p.setColor(QPalette::Base, QColor(250, 250, 250));
    // Goes from desktop palette to scheme and on to the window's palette, because the value box is
    // painted from the last of these.
    const QPalette ours = styling::SchemePalette(styling::SchemeFromDesktop(p));
    EXPECT_EQ(ours.color(QPalette::Base), QColor(250, 250, 250));
    EXPECT_EQ(ours.color(QPalette::Text), QColor(0, 0, 0));
    // Window text stands on the dark face, not on the light Base, so the change to black must stay
    // confined to the Text role.
    EXPECT_EQ(ours.color(QPalette::WindowText), QColor(240, 240, 240));
}

// The desktop's palette set on the application, as the platform theme's is, and the window
// and an open error box repainted in it.
void SetDesktopPalette(const QPalette& palette) {
    // The palette belongs to the whole application and outlives the test that set it; later tests
    // in the process start from it until something sets another.
    QApplication::setPalette(palette);
    // Repaints wait in the event queue. Running it here lets a caller check colours straight after
    // the call.
    QCoreApplication::processEvents();
}

TEST(FollowingTheDesktop, StoredFormAndOpenErrorBoxRepaintInTheNewColours) {
    styling::ApplyClassicLook();
    forms::TForm form;
    forms::ReadForm(&form,
                    QStringLiteral("object Test: TForm\n  Color = clBtnFace\n  ClientWidth = "
                                   "100\n  ClientHeight = 50\nend\n"),
                    QStringLiteral("TTEST"));
    form.show();
    // Declared after the form it is given, so it is destroyed first and the form is there for the
    // box's whole life.
    dialogs::ErrorBox box(QStringLiteral("Caption"), QStringLiteral("Text"), &form);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The form text defines no controls, so a pixel near the corner shows the bare face; grab()
    // renders the widget without the window manager's frame.
    EXPECT_EQ(form.grab().toImage().pixelColor(2, 2), QColor(212, 208, 200));
    EXPECT_EQ(box.grab().toImage().pixelColor(2, 2), QColor(212, 208, 200));

    SetDesktopPalette(DarkPalette());
    EXPECT_EQ(form.grab().toImage().pixelColor(2, 2), QColor(48, 48, 48));
    EXPECT_EQ(box.grab().toImage().pixelColor(2, 2), QColor(48, 48, 48));
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(240, 240, 240));

    // Starts from the dark state, so this also checks the way back: the face becomes the classic
    // 212, 208, 200 and not this palette's own 239.
    SetDesktopPalette(GtkLightPalette());
    EXPECT_EQ(form.grab().toImage().pixelColor(2, 2), QColor(212, 208, 200));
    EXPECT_EQ(box.grab().toImage().pixelColor(2, 2), QColor(212, 208, 200));
    EXPECT_EQ(box.palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST(FollowingTheDesktop, AFormReadOnADarkDesktopHasItsFace) {
    SetDesktopPalette(DarkPalette());
    forms::TForm form;
    forms::ReadForm(&form, QStringLiteral("object Test: TForm\n  Color = clBtnFace\nend\n"),
                    QStringLiteral("TTEST"));
    // The form is never shown here, so the colour is resolved without any painting. The stored
    // clBtnFace stays symbolic: the same form answers 212, 208, 200 once the desktop is light.
    EXPECT_EQ(form.Color(), QColor(48, 48, 48));
    SetDesktopPalette(ClassicPalette());
    EXPECT_EQ(form.Color(), QColor(212, 208, 200));
}

TEST(FollowingTheDesktop, AThemeChangeReadsThePlatformThemesPaletteAfresh) {
    styling::ApplyClassicLook();
    forms::TForm form;
    form.show();
    SetDesktopPalette(DarkPalette());
    // The window must be dark first, or the light colours expected at the end would prove nothing
    // about the event.
    ASSERT_EQ(form.grab().toImage().pixelColor(2, 2), QColor(48, 48, 48));
    // The headless platform's theme is light: told that the theme changed, the window goes
    // back to the classic scheme.
    QEvent themeChange(QEvent::ThemeChange);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack;
    // whatever its handling queues is run by the next line.
    QApplication::sendEvent(&form, &themeChange);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.grab().toImage().pixelColor(2, 2), QColor(212, 208, 200));
    // The application's own palette is replaced as well, not just this window's, and it holds the
    // classic face.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(212, 208, 200));
}
} // namespace
