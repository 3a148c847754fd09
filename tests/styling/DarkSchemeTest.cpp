// The window on a dark desktop: with a dark palette set on the application, every system
// colour comes from it and the flat look derives its colours from them by the same rules as
// on the classic scheme; a light palette gives the classic scheme. The expected colours are
// worked out here from the palette with the colour rules written out afresh.

#include "TestWindow.h"

#include "forms/stored/ControlHint.h"
#include "forms/stored/StoredFont.h"
#include "styling/FlatHintTracker.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using namespace styling_test;

// Lighten by p per cent: x + round((255 - x) * p / 100), halves rounded up.
QColor LightenByRule(const QColor& c, int p) {
    const auto one = [p](int x) {
        return x + static_cast<int>(std::floor((255 - x) * p / 100.0 + 0.5));
    };
    return QColor(one(c.red()), one(c.green()), one(c.blue()));
}

// Shade by n: n off red and blue, n - 2 off green, clamped.
QColor ShadeByRule(const QColor& c, int n) {
    return QColor(std::max(0, c.red() - n), std::max(0, c.green() - (n - 2)),
                  std::max(0, c.blue() - n));
}

// Contrast as the accessibility guidelines measure it.
double Luminance(const QColor& c) {
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double x = Luminance(a);
    const double y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The palette a GTK desktop in Adwaita's dark variant gives the toolkit.
QPalette DarkDesktopPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(50, 50, 50));
    p.setColor(QPalette::WindowText, QColor(240, 240, 240));
    p.setColor(QPalette::Button, QColor(50, 50, 50));
    p.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    p.setColor(QPalette::Base, QColor(36, 36, 36));
    p.setColor(QPalette::Text, QColor(240, 240, 240));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, QColor(240, 240, 240));
    p.setColor(QPalette::Light, QColor(75, 75, 75));
    p.setColor(QPalette::Midlight, QColor(62, 62, 62));
    p.setColor(QPalette::Mid, QColor(38, 38, 38));
    p.setColor(QPalette::Dark, QColor(33, 33, 33));
    p.setColor(QPalette::Shadow, QColor(25, 25, 25));
    return p;
}

// The palette of a light desktop (the same desktop in Adwaita's light variant).
QPalette LightDesktopPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Button, QColor(239, 239, 239));
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::Dark, QColor(159, 159, 159));
    p.setColor(QPalette::Light, QColor(255, 255, 255));
    p.setColor(QPalette::Shadow, QColor(118, 118, 118));
    return p;
}

QColor Role(QPalette::ColorRole role) {
    return DarkDesktopPalette().color(QPalette::Active, role);
}

// The desktop's palette is set on the application before the window is built (as the
// platform theme's is), and the classic one again afterwards.
class DarkDesktop : public testing::Test {
protected:
    void SetUp() override { SetDesktopPalette(DarkDesktopPalette()); }
    void TearDown() override { SetDesktopPalette(LightDesktopPalette()); }

    static void SetDesktopPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
};

QImage Grab(QWidget* w) {
    return w->grab().toImage();
}

void PointerEnters(QWidget* w) {
    QEnterEvent enter(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)),
                      w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
}

// The longest horizontal run of one colour in the caption rows (the underline is one).
int LongestRun(const QImage& image, QRgb color) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Rgb(image, x, y) == color ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST_F(DarkDesktop, FaceFrameAndValueBoxLinesComeFromThePalette) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    const QColor face = Role(QPalette::Button);
    EXPECT_EQ(Rgb(Grab(&w.form), 2, 100), Rgb(face)) << "window face";

    const QImage frame = Grab(w.frame);
    EXPECT_EQ(Rgb(frame, frame.width() / 2, frame.height() / 2), Rgb(face)) << "frame inside";
    EXPECT_EQ(Rgb(frame, 0, 30), Rgb(QColor(160, 150, 131))) << "stored border colour";

    const QImage focused = Grab(w.edit1);
    const QImage resting = Grab(w.edit2);
    EXPECT_EQ(Rgb(resting, 0, 9), Rgb(Role(QPalette::Shadow))) << "window frame";
    EXPECT_EQ(Rgb(resting, 1, 9), Rgb(ShadeByRule(face, 60))) << "inner line at rest";
    EXPECT_EQ(Rgb(focused, 1, 9), Rgb(LightenByRule(Role(QPalette::Highlight), 60)))
        << "inner line focused";
    EXPECT_EQ(Rgb(resting, 2, 9), Rgb(Role(QPalette::Base))) << "inside the box";
}

// One state of the convert button and the colours the rules give it.
struct ButtonCase {
    const char* name;
    void (*enter)(TestWindow&);
    int faceLightening; // per cent over the face
    bool highlightedEdge;
    bool pressed;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class DarkDesktopButton : public DarkDesktop, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DarkDesktopButton, FaceOutlineAndShadingFollowTheRules) {
    const ButtonCase& c = GetParam();
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    c.enter(w);
    const QImage image = Grab(w.button);
    const int h = image.height();
    const int wd = image.width();
    const QColor face = Role(QPalette::Button);
    const QColor edge =
        c.highlightedEdge ? LightenByRule(Role(QPalette::Highlight), 60) : Role(QPalette::Dark);
    const QColor buttonFace = LightenByRule(face, c.faceLightening);
    EXPECT_EQ(Rgb(image, 3, h / 2), Rgb(buttonFace)) << "face";
    EXPECT_EQ(Rgb(image, 0, 0), Rgb(face)) << "rounded-off corner";
    const QRgb outline = Rgb(LightenByRule(edge, 30));
    const QRgb shading = Rgb(ShadeByRule(edge, 50));
    EXPECT_EQ(Rgb(image, 0, h / 2), c.pressed ? shading : outline) << "left";
    EXPECT_EQ(Rgb(image, wd / 2, 0), c.pressed ? shading : outline) << "top";
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), c.pressed ? outline : shading) << "right";
    EXPECT_EQ(Rgb(image, wd / 2, h - 1), c.pressed ? outline : shading) << "bottom";

    // The caption in the window text where it stands out from the face, else in whichever
    // of black and white does.
    QColor caption = Role(QPalette::WindowText);
    if (Contrast(caption, buttonFace) < 4.5) {
        caption = Contrast(Qt::black, buttonFace) >= Contrast(Qt::white, buttonFace)
                      ? QColor(Qt::black)
                      : QColor(Qt::white);
    }
    EXPECT_GE(Contrast(caption, buttonFace), 4.5);
    EXPECT_GE(LongestRun(image, Rgb(caption)), 4) << "the caption's underline";
}

INSTANTIATE_TEST_SUITE_P(
    States, DarkDesktopButton,
    testing::Values(ButtonCase{"AtRest", [](TestWindow&) {}, 16, false, false},
                    ButtonCase{"HotUnderThePointer", [](TestWindow& w) { PointerEnters(w.button); },
                               40, true, false},
                    ButtonCase{"Focused",
                               [](TestWindow& w) { w.button->setFocus(Qt::TabFocusReason); }, 40,
                               true, false},
                    ButtonCase{"Pressed",
                               [](TestWindow& w) {
                                   PointerEnters(w.button);
                                   QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(30, 12));
                               },
                               40, true, true}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(DarkDesktop, HintTextStaysDarkOnTheStoredWhite) {
    TestWindow w;
    forms::SetStoredShowHint(&w.form, true);
    forms::SetStoredHint(w.button, QString::fromUtf8("点击这里进行换算"));
    auto* hint = new styling::TFlatHint(&w.form);
    hint->SetFont(forms::StoredFont("MS Sans Serif", -11));
    hint->Loaded();
    qint64 now = 0;
    hint->Tracker()->SetClock([&now] { return now; });
    w.form.move(100, 100);
    w.ShowActive();
    QTest::mouseMove(w.button, QPoint(24, 10));
    now = 500;
    hint->Tracker()->CheckTime();
    styling::TFlatHintWindow* window = hint->HintWindow();
    ASSERT_TRUE(window->isVisible());
    const QImage image = Grab(window);
    EXPECT_EQ(Rgb(image, image.width() - 3, image.height() / 2), Rgb(QColor(Qt::white)))
        << "stored background";
    EXPECT_EQ(Rgb(image, 1, image.height() / 2), Rgb(QColor(255, 210, 83))) << "stored strip";
    // Beside the strip: every pixel that is not the background is text, and the darkest of
    // them stands out from the white.
    QColor darkest(Qt::white);
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1 + styling::TFlatHintWindow::kStripWidth + 1; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Luminance(c) < Luminance(darkest)) {
                darkest = c;
            }
        }
    }
    EXPECT_GE(Contrast(darkest, Qt::white), 4.5) << "text " << Rgb(darkest);
    // The pointer leaves the window, for the tests after this one.
    QTest::mouseMove(w.form.ClientArea(), QPoint(5, 100));
}

TEST_F(DarkDesktop, TheWindowFollowsTheDesktopBackToTheClassicSchemeAndAgain) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    SetDesktopPalette(LightDesktopPalette());
    // The classic scheme exactly, whatever the light desktop's own colours.
    EXPECT_EQ(Rgb(Grab(&w.form), 2, 100), qRgb(212, 208, 200) & 0xffffffu);
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), qRgb(152, 150, 140) & 0xffffffu);
    EXPECT_EQ(Rgb(Grab(w.edit1), 1, 9), qRgb(157, 167, 195) & 0xffffffu);
    EXPECT_EQ(Rgb(Grab(w.button), 3, 12), qRgb(219, 216, 209) & 0xffffffu);
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(0, 0, 0));

    SetDesktopPalette(DarkDesktopPalette());
    EXPECT_EQ(Rgb(Grab(&w.form), 2, 100), Rgb(Role(QPalette::Button)));
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9), Rgb(ShadeByRule(Role(QPalette::Button), 60)));
    EXPECT_EQ(Rgb(Grab(w.button), 3, 12), Rgb(LightenByRule(Role(QPalette::Button), 16)));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), Role(QPalette::WindowText));
}

} // namespace
