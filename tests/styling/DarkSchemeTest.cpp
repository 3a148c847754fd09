// The window on a dark desktop: with a dark palette set on the application, every system
// colour comes from it and the flat look derives its colours from them by the same rules as
// on the classic scheme, except that an edge or a state that would not stand out from what is
// behind it by 3 : 1 is drawn so that it does; a light palette gives the classic scheme. The
// expected colours are worked out here from the palette with the colour rules written out
// afresh, and the contrasts measured on the painted pixels.

#include "TestWindow.h"

#include "ManualTimeFlatHint.h"
#include "dialogs/ErrorBox.h"
#include "forms/StoredProperties.h"
#include "forms/StoredValues.h"
#include "styling/ClassicLook.h"
#include "styling/TFlatGroupBox.h"
#include "styling/TFlatHint.h"
#include "styling/TFlatHintWindow.h"
#include "styling/XPButtonLook.h"
#include "tests/PaletteOf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace styling_test;
using quindrel::testpalette::PaletteOf;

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

// Of the colours derive(s) for s in first..last, the one nearest to step that stands out from
// each of the backgrounds by minimum (derive(step) itself when it does).
template <class F>
QColor NearestStandingOut(F derive, int step, int first, int last,
                          std::initializer_list<QColor> backgrounds, double minimum) {
    const auto least = [&](const QColor& c) {
        double l = 21.0;
        for (const QColor& b : backgrounds) {
            l = std::min(l, Contrast(c, b));
        }
        return l;
    };
    for (int d = 0; d <= last - first; ++d) {
        std::vector<QColor> found;
        for (const int s : {step - d, step + d}) {
            if (s >= first && s <= last && least(derive(s)) >= minimum) {
                found.push_back(derive(s));
            }
        }
        if (!found.empty()) {
            return *std::max_element(
                found.begin(), found.end(),
                [&](const QColor& a, const QColor& b) { return least(a) < least(b); });
        }
    }
    return derive(step);
}
template <class F>
QColor NearestVisible(F derive, int step, int first, int last, const QColor& background) {
    return NearestStandingOut(derive, step, first, last, {background}, 3.0);
}
// A system colour drawn as an edge over the background: mixed with white (p > 0) or black
// (p < 0) by the fewest per cent that make it stand out by 3 : 1.
QColor VisibleEdge(const QColor& c, const QColor& background) {
    const auto mixed = [&c](int p) {
        const auto one = [p](int x) {
            return p >= 0 ? x + static_cast<int>(std::floor((255 - x) * p / 100.0 + 0.5))
                          : x - static_cast<int>(std::floor(x * -p / 100.0 + 0.5));
        };
        return QColor(one(c.red()), one(c.green()), one(c.blue()));
    };
    return NearestVisible(mixed, 0, -100, 100, background);
}

// The palette a GTK desktop in Adwaita's dark variant gives the toolkit.
QPalette DarkDesktopPalette() {
    return PaletteOf({
        {QPalette::Window, QColor(50, 50, 50)},
        {QPalette::WindowText, QColor(240, 240, 240)},
        {QPalette::Button, QColor(50, 50, 50)},
        {QPalette::ButtonText, QColor(240, 240, 240)},
        {QPalette::Base, QColor(36, 36, 36)},
        {QPalette::Text, QColor(240, 240, 240)},
        {QPalette::Highlight, QColor(48, 140, 198)},
        {QPalette::HighlightedText, QColor(240, 240, 240)},
        {QPalette::Light, QColor(75, 75, 75)},
        {QPalette::Midlight, QColor(62, 62, 62)},
        {QPalette::Mid, QColor(38, 38, 38)},
        {QPalette::Dark, QColor(33, 33, 33)},
        {QPalette::Shadow, QColor(25, 25, 25)},
    });
}

// The palette of a light desktop (the same desktop in Adwaita's light variant).
QPalette LightDesktopPalette() {
    return PaletteOf({
        {QPalette::Window, QColor(239, 239, 239)},
        {QPalette::WindowText, QColor(0, 0, 0)},
        {QPalette::Button, QColor(239, 239, 239)},
        {QPalette::Base, QColor(255, 255, 255)},
        {QPalette::Text, QColor(0, 0, 0)},
        {QPalette::Highlight, QColor(48, 140, 198)},
        {QPalette::Dark, QColor(159, 159, 159)},
        {QPalette::Light, QColor(255, 255, 255)},
        {QPalette::Shadow, QColor(118, 118, 118)},
    });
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
    // Shadow and the shading of the face would not stand out: both are brought to 3 : 1.
    EXPECT_EQ(Rgb(resting, 0, 9), Rgb(VisibleEdge(Role(QPalette::Shadow), face))) << "window frame";
    const QColor base = Role(QPalette::Base);
    EXPECT_EQ(Rgb(resting, 1, 9),
              Rgb(NearestVisible([&](int n) { return ShadeByRule(face, n); }, 60, -255, 255, base)))
        << "inner line at rest";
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
    const QColor edge = c.highlightedEdge ? LightenByRule(Role(QPalette::Highlight), 60)
                                          : VisibleEdge(Role(QPalette::Dark), face);
    // Hot, the face is lightened as near to the rule's per cent as keeps the window text
    // legible on it: it stays dark.
    const QColor text = Role(QPalette::WindowText);
    const QColor buttonFace = NearestStandingOut([&](int p) { return LightenByRule(face, p); },
                                                 c.faceLightening, 0, 100, {text}, 4.5);
    EXPECT_EQ(Rgb(image, 3, h / 2), Rgb(buttonFace)) << "face";
    EXPECT_LT(Luminance(buttonFace), Luminance(QColor(128, 128, 128))) << "a dark face";
    EXPECT_EQ(Rgb(image, 0, 0), Rgb(face)) << "rounded-off corner";
    // Outline and shading lie between the face around the button and the button's own face.
    const QRgb outline = Rgb(NearestStandingOut([&](int p) { return LightenByRule(edge, p); }, 30,
                                                0, 100, {face, buttonFace}, 3.0));
    const QRgb shading = Rgb(NearestStandingOut([&](int n) { return ShadeByRule(edge, n); }, 50,
                                                -255, 255, {face, buttonFace}, 3.0));
    EXPECT_EQ(Rgb(image, 0, h / 2), c.pressed ? shading : outline) << "left";
    EXPECT_EQ(Rgb(image, wd / 2, 0), c.pressed ? shading : outline) << "top";
    EXPECT_EQ(Rgb(image, wd - 1, h / 2), c.pressed ? outline : shading) << "right";
    EXPECT_EQ(Rgb(image, wd / 2, h - 1), c.pressed ? outline : shading) << "bottom";

    // The caption in the window text, in every state.
    EXPECT_GE(Contrast(text, buttonFace), 4.5);
    EXPECT_GE(LongestRun(image, Rgb(text)), 4) << "the caption's underline";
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
    auto* hint = new ManualTimeFlatHint(&w.form);
    hint->SetFont(forms::StoredFont("MS Sans Serif", -11));
    hint->Loaded();
    w.form.move(100, 100);
    w.ShowActive();
    QTest::mouseMove(w.button, QPoint(24, 10));
    hint->Set(500);
    hint->GoOffIfDue();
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
    EXPECT_EQ(Rgb(Grab(w.edit2), 1, 9),
              Rgb(NearestVisible([](int n) { return ShadeByRule(Role(QPalette::Button), n); }, 60,
                                 -255, 255, Role(QPalette::Base))));
    EXPECT_EQ(Rgb(Grab(w.button), 3, 12), Rgb(LightenByRule(Role(QPalette::Button), 16)));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), Role(QPalette::WindowText));
}

// One state of a control and what brings it about.
struct EdgeCase {
    const char* name;
    // Given the window and the control under test.
    void (*enter)(TestWindow&, QWidget*);
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class DarkDesktopEdges : public DarkDesktop, public testing::WithParamInterface<EdgeCase> {};

// The value boxes: the frame stands out from the face around the box, the inner line (which
// tells hot and focused from at rest) from the inside of the box, on all four sides.
TEST_P(DarkDesktopEdges, ValueBoxFrameAndInnerLineStandOut) {
    TestWindow w;
    w.ShowActive();
    w.button->setFocus();
    GetParam().enter(w, w.edit2);
    const QColor face = Role(QPalette::Button);
    for (controls::TEdit* box : {w.edit1, w.edit2}) {
        const QImage image = Grab(box);
        const int r = image.width() - 1;
        const int b = image.height() - 1;
        const QColor inside = image.pixelColor(r / 2, b / 2);
        ASSERT_EQ(Rgb(inside), Rgb(Role(QPalette::Base)));
        const struct {
            const char* side;
            QPoint frame;
            QPoint line;
        } sides[] = {{"left", {0, b / 2}, {1, b / 2}},
                     {"top", {r / 2, 0}, {r / 2, 1}},
                     {"right", {r, b / 2}, {r - 1, b / 2}},
                     {"bottom", {r / 2, b}, {r / 2, b - 1}}};
        for (const auto& side : sides) {
            EXPECT_GE(Contrast(image.pixelColor(side.frame), face), 3.0)
                << box->objectName().toStdString() << " frame " << side.side << " "
                << Rgb(image.pixelColor(side.frame));
            EXPECT_GE(Contrast(image.pixelColor(side.line), inside), 3.0)
                << "inner line " << side.side << " " << Rgb(image.pixelColor(side.line));
        }
    }
}

// The convert button: outline and shading line stand out from the face around it and from
// its own face, every pixel of the picture (dimmed at rest, in full colour over its shadow
// while hot) from the button's own face.
TEST_P(DarkDesktopEdges, ConvertButtonOutlineShadingAndPictureStandOut) {
    TestWindow w;
    w.ShowActive();
    w.edit1->setFocus();
    GetParam().enter(w, w.button);
    const QImage image = Grab(w.button);
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    const QColor face = Role(QPalette::Button);
    ASSERT_EQ(Rgb(image, 0, 0), Rgb(face)) << "rounded-off corner";
    const QColor buttonFace = image.pixelColor(2, b / 2);
    for (const QPoint at :
         {QPoint(0, b / 2), QPoint(r / 2, 0), QPoint(r, b / 2), QPoint(r / 2, b)}) {
        EXPECT_GE(Contrast(image.pixelColor(at), face), 3.0)
            << "edge at " << at.x() << "," << at.y() << " " << Rgb(image.pixelColor(at));
        EXPECT_GE(Contrast(image.pixelColor(at), buttonFace), 3.0)
            << "edge at " << at.x() << "," << at.y() << " against the button's face "
            << Rgb(image.pixelColor(at));
    }
    // The picture (with its shadow) lies left of the caption: every pixel there that is not
    // the button's face.
    int picturePixels = 0;
    for (int y = 2; y < b - 1; ++y) {
        for (int x = 2; x <= 22; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (Rgb(c) != Rgb(buttonFace)) {
                ++picturePixels;
                EXPECT_GE(Contrast(c, buttonFace), 3.0)
                    << "picture pixel at " << x << "," << y << " " << Rgb(c);
            }
        }
    }
    EXPECT_GE(picturePixels, 60) << "the picture";
}

// The direction buttons, checked and not: the circle's ring stands out from the face on all
// four sides, and from the circle's inside; a checked one's dot from the inside too.
TEST_P(DarkDesktopEdges, DirectionCircleRingAndInsideStandOut) {
    TestWindow w;
    auto* radio2 = new controls::TRadioButton(w.frame);
    radio2->setText(QString::fromUtf8("华氏 -> 摄氏"));
    radio2->setGeometry(7, 35, 86, 17);
    w.ShowActive();
    w.edit1->setFocus();
    GetParam().enter(w, w.radio1);
    const QColor face = Role(QPalette::Button);
    for (controls::TRadioButton* radio : {w.radio1, radio2}) {
        const std::string which = radio->isChecked() ? "checked" : "unchecked";
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect circle =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const QImage image = Grab(radio);
        // The inside is the window colour, or the face while the button is held down.
        const QColor inside = Role(radio->isDown() ? QPalette::Button : QPalette::Base);
        ASSERT_LT(Contrast(image.pixelColor(circle.center() + QPoint(4, 1)), inside), 1.1)
            << which << " inside";
        // The ring is smoothed: in each eighth of the circle its best pixel stands out from
        // the face and from the inside. Its pixels are those of neither, the dot's left out.
        const QPointF centre = QRectF(circle).center() - QPointF(0.5, 0.5);
        double againstFace[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        double againstInside[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        const QRect around = circle.adjusted(-1, -1, 1, 1) & image.rect();
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const double dx = x - centre.x();
                const double dy = y - centre.y();
                if (Rgb(c) == Rgb(face) || Rgb(c) == Rgb(inside) || std::hypot(dx, dy) < 3.9) {
                    continue;
                }
                const int eighth =
                    std::min(7, static_cast<int>((std::atan2(dy, dx) + std::numbers::pi) /
                                                 (std::numbers::pi / 4)));
                againstFace[eighth] = std::max(againstFace[eighth], Contrast(c, face));
                againstInside[eighth] = std::max(againstInside[eighth], Contrast(c, inside));
            }
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            EXPECT_GE(againstFace[eighth], 3.0)
                << which << " ring against the face in eighth " << eighth;
            EXPECT_GE(againstInside[eighth], 3.0)
                << which << " ring against the inside in eighth " << eighth;
        }
        if (radio->isChecked()) {
            EXPECT_GE(Contrast(image.pixelColor(circle.center() + QPoint(1, 1)), inside), 3.0)
                << "the dot";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DarkDesktopEdges,
    testing::Values(EdgeCase{"AtRest", [](TestWindow&, QWidget*) {}},
                    EdgeCase{"Hot", [](TestWindow&, QWidget* control) { PointerEnters(control); }},
                    EdgeCase{"Focused",
                             [](TestWindow&, QWidget* control) {
                                 control->setFocus(Qt::TabFocusReason);
                             }},
                    EdgeCase{"Pressed",
                             [](TestWindow&, QWidget* control) {
                                 PointerEnters(control);
                                 QTest::mousePress(control, Qt::LeftButton, {}, QPoint(30, 8));
                             }},
                    EdgeCase{"OtherChecked",
                             [](TestWindow& w, QWidget*) {
                                 for (auto* radio :
                                      w.frame->findChildren<controls::TRadioButton*>()) {
                                     radio->setChecked(radio != w.radio1);
                                 }
                             }}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The error box's OK button: its outermost edge stands out from the box's face on every side,
// focused (as the box opens), pressed and at rest (without the focus).
TEST_F(DarkDesktop, ErrorBoxButtonEdgeStandsOut) {
    const struct {
        const char* state;
        void (*enter)(dialogs::ErrorBox&);
    } states[] = {
        {"focused", [](dialogs::ErrorBox&) {}},
        {"pressed", [](dialogs::ErrorBox& box) { box.OkButton()->setDown(true); }},
        {"at rest",
         [](dialogs::ErrorBox& box) {
             box.OkButton()->setDown(false);
             box.OkButton()->clearFocus();
         }},
    };
    styling::ApplyClassicLook();
    dialogs::ErrorBox box(QStringLiteral("Caption"), QStringLiteral("Text"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QColor face = Role(QPalette::Button);
    for (const auto& state : states) {
        state.enter(box);
        QAbstractButton* ok = box.OkButton();
        const QImage image = Grab(ok);
        const QPoint middle(image.width() / 2, image.height() / 2);
        // From each side towards the middle, the first pixel that is not the face.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            QPoint at(step.x() > 0   ? 0
                      : step.x() < 0 ? image.width() - 1
                                     : middle.x(),
                      step.y() > 0   ? 0
                      : step.y() < 0 ? image.height() - 1
                                     : middle.y());
            while (at != middle && Rgb(image, at.x(), at.y()) == Rgb(face)) {
                at += step;
            }
            EXPECT_GE(Contrast(image.pixelColor(at), face), 3.0)
                << state.state << " edge at " << at.x() << "," << at.y() << " "
                << Rgb(image.pixelColor(at));
        }
    }
}

// A disabled menu entry under the pointer: its text need not be legible on the highlight,
// but stays at 1.5 : 1 or more (Adwaita's dark insensitive grey would nearly vanish).
TEST_F(DarkDesktop, DisabledMenuEntryStaysSeenOnTheHighlight) {
    styling::ApplyClassicLook();
    QPalette desktop = DarkDesktopPalette();
    desktop.setColor(QPalette::Disabled, QPalette::WindowText, QColor(145, 145, 144));
    desktop.setColor(QPalette::Disabled, QPalette::Text, QColor(145, 145, 144));
    SetDesktopPalette(desktop);
    QMenu menu;
    QAction* disabled = menu.addAction(QStringLiteral("Undo"));
    disabled->setEnabled(false);
    menu.addAction(QStringLiteral("Select All"));
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(disabled);
    const QImage image = Grab(&menu);
    // Inside the entry, clear of the menu's frame.
    const QRect entry = menu.actionGeometry(disabled).adjusted(3, 3, -3, -3);
    const QColor highlight = Role(QPalette::Highlight);
    // The entry is drawn on the highlight; its text's pixels are the others.
    int highlighted = 0;
    double best = 1.0;
    for (int y = entry.top(); y <= entry.bottom(); ++y) {
        for (int x = entry.left(); x <= entry.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            highlighted += Rgb(c) == Rgb(highlight) ? 1 : 0;
            best = std::max(best, Contrast(c, highlight));
        }
    }
    ASSERT_GT(highlighted, entry.width() * entry.height() / 2) << "the entry is highlighted";
    EXPECT_GE(best, 1.5);
}

} // namespace
