#include "styling/ClassicLook.h"

#include "forms/TApplication.h"
#include "styling/ColorRules.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace styling {

QPalette SchemePalette(const forms::SystemColorScheme& scheme) {
    // The 3D edges the style draws the direction buttons' circles, the error box's button and
    // the menus' frames with stand out from the face they sit on (on a desktop's scheme).
    const auto edge = [&](const QColor& color) {
        return ContrastingEdgeColor(color, scheme.btnFace, scheme.edgeContrast);
    };
    const QColor light = edge(scheme.btnHighlight);
    const QColor dark = edge(scheme.btnShadow);
    QPalette palette(scheme.btnText, scheme.btnFace, light, dark, dark, scheme.windowText, light,
                     scheme.window, scheme.btnFace);
    palette.setColor(QPalette::WindowText, scheme.windowText);
    // The value boxes' text is the window text on the window colour; of a desktop whose
    // window colour is far from its button face, it is made to stand out there too.
    palette.setColor(QPalette::Text, LegibleTextColor(scheme.windowText, scheme.window));
    palette.setColor(QPalette::ButtonText, scheme.btnText);
    palette.setColor(QPalette::Button, scheme.btnFace);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Midlight, edge(scheme.light3D));
    palette.setColor(QPalette::Mid, dark);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Shadow, edge(scheme.dkShadow3D));
    palette.setColor(QPalette::Highlight, scheme.highlight);
    palette.setColor(QPalette::HighlightedText, scheme.highlightText);
    palette.setColor(QPalette::ToolTipBase, scheme.infoBk);
    palette.setColor(QPalette::ToolTipText, scheme.infoText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, scheme.grayText);
    palette.setColor(QPalette::Disabled, QPalette::Text, scheme.grayText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.grayText);
    // The direction buttons' rings are drawn thinner than a pixel: their colours are brought
    // out until the painted ring stands out.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        return WithVisibleRadioRing(palette, *QApplication::style(), scheme.edgeContrast);
    }
    return palette;
}

void ApplyClassicLook() {
    // Read before anything of ours is set: the desktop's palette, or the host's.
    const QPalette desktop = QGuiApplication::palette();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
    SystemColorFollower::Instance()->Follow(desktop);
}

bool IsDarkPalette(const QPalette& palette) {
    return RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText)) >
           RelativeLuminance(palette.color(QPalette::Active, QPalette::Window));
}

forms::SystemColorScheme SchemeFromDesktop(const QPalette& palette) {
    forms::SystemColorScheme scheme;
    if (!IsDarkPalette(palette)) {
        return scheme;
    }
    const auto color = [&](QPalette::ColorRole role) {
        return palette.color(QPalette::Active, role);
    };
    scheme.btnFace = color(QPalette::Button);
    scheme.btnHighlight = color(QPalette::Light);
    scheme.btnShadow = color(QPalette::Dark);
    scheme.dkShadow3D = color(QPalette::Shadow);
    scheme.light3D = color(QPalette::Midlight);
    scheme.window = color(QPalette::Base);
    scheme.windowFrame = color(QPalette::Shadow);
    scheme.highlight = color(QPalette::Highlight);
    scheme.btnText = LegibleTextColor(color(QPalette::ButtonText), scheme.btnFace);
    scheme.windowText = LegibleTextColor(color(QPalette::WindowText), scheme.btnFace);
    scheme.menuText = scheme.windowText;
    scheme.highlightText = LegibleTextColor(color(QPalette::HighlightedText), scheme.highlight);
    // A disabled menu entry's text sits on the highlight when the entry is under the pointer:
    // it need not be legible there, but must not vanish.
    scheme.grayText = ContrastingEdgeColor(palette.color(QPalette::Disabled, QPalette::WindowText),
                                           scheme.highlight, kFaintContrast);
    scheme.infoBk = color(QPalette::ToolTipBase);
    scheme.infoText = LegibleTextColor(color(QPalette::ToolTipText), scheme.infoBk);
    scheme.edgeContrast = kVisibleContrast;
    return scheme;
}

namespace {

constexpr QPalette::ColorRole kRingRoles[] = {QPalette::Dark, QPalette::Shadow, QPalette::Light,
                                              QPalette::Midlight, QPalette::Mid};

// The least contrast over the eighths of the circle for one state of the button.
double RingContrastInState(const QPalette& palette, const QStyle& style, bool down) {
    QStyleOptionButton option;
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Off | QStyle::State_Active;
    if (down) {
        option.state |= QStyle::State_Sunken;
    }
    const int width = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option);
    const int height = style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option);
    // A margin of a pixel on each side: all of the ring's smoothed pixels are painted.
    option.rect = QRect(1, 1, width, height);
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor inside = palette.color(QPalette::Active, down ? QPalette::Button : QPalette::Base);
    QImage image(width + 2, height + 2, QImage::Format_RGB32);
    image.fill(face);
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter);
    }
    // The ring's pixels are those of neither the face nor the inside; the circle's centre is
    // the middle of their extent.
    const auto isRing = [&](QRgb rgb) {
        const QRgb c = rgb & 0xffffffu;
        return c != (face.rgb() & 0xffffffu) && c != (inside.rgb() & 0xffffffu);
    };
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isRing(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return 1.0;
    }
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    std::array<double, 8> againstFace{};
    std::array<double, 8> againstInside{};
    againstFace.fill(1.0);
    againstInside.fill(1.0);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (!isRing(rgb)) {
                continue;
            }
            const double angle = std::atan2(y - cy, x - cx) + std::numbers::pi;
            const auto eighth =
                std::min<size_t>(7, static_cast<size_t>(angle / (std::numbers::pi / 4)));
            const QColor c = QColor::fromRgb(rgb);
            againstFace[eighth] = std::max(againstFace[eighth], ContrastRatio(c, face));
            againstInside[eighth] = std::max(againstInside[eighth], ContrastRatio(c, inside));
        }
    }
    return std::min(*std::min_element(againstFace.begin(), againstFace.end()),
                    *std::min_element(againstInside.begin(), againstInside.end()));
}

QPalette Mixed(const QPalette& palette, int percent) {
    QPalette mixed = palette;
    for (const QPalette::ColorRole role : kRingRoles) {
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            mixed.setColor(group, role, MixedWithWhiteOrBlack(palette.color(group, role), percent));
        }
    }
    return mixed;
}

} // namespace

double RadioRingContrast(const QPalette& palette, const QStyle& style) {
    return std::min(RingContrastInState(palette, style, false),
                    RingContrastInState(palette, style, true));
}

QPalette WithVisibleRadioRing(const QPalette& palette, const QStyle& style, double minimum) {
    if (minimum <= 1.0) {
        return palette;
    }
    const int percent = NearestContrastingStep(
        [&](int p) { return RadioRingContrast(Mixed(palette, p), style); }, 0, -100, 100, minimum);
    return Mixed(palette, percent);
}

namespace {

// A widget given colours of its own (a form's Color) holds them against the application's
// palette. Those that were the old scheme's colour for their role are system colours: they
// become the new scheme's.
void RecolorOwnPalettes(const QPalette& before, const QPalette& after) {
    constexpr QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive,
                                               QPalette::Disabled};
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->testAttribute(Qt::WA_SetPalette)) {
            continue;
        }
        QPalette own = widget->palette();
        bool changed = false;
        for (const QPalette::ColorGroup group : groups) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto role = static_cast<QPalette::ColorRole>(r);
                if (own.isBrushSet(group, role) &&
                    own.color(group, role) == before.color(group, role) &&
                    before.color(group, role) != after.color(group, role)) {
                    own.setColor(group, role, after.color(group, role));
                    changed = true;
                }
            }
        }
        if (changed) {
            widget->setPalette(own);
        }
    }
}

} // namespace

SystemColorFollower::SystemColorFollower(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

SystemColorFollower* SystemColorFollower::Instance() {
    return forms::ToolkitOwned<SystemColorFollower>([] { return new SystemColorFollower(qApp); });
}

void SystemColorFollower::Follow(const QPalette& desktop) {
    // The palette set here, handed back as the application's, stands for the desktop's it
    // was made from: its edge colours are already brought out, and would be brought out
    // further.
    if (!followed_ || !(desktop == applied_)) {
        desktop_ = desktop;
    }
    followed_ = true;
    const forms::SystemColorScheme previous = forms::SystemColors();
    const forms::SystemColorScheme scheme = SchemeFromDesktop(desktop_);
    forms::Application->SetColors(scheme);
    applying_ = true;
    QApplication::setPalette(SchemePalette(scheme));
    applying_ = false;
    applied_ = QGuiApplication::palette();
    if (scheme == previous) {
        return;
    }
    RecolorOwnPalettes(SchemePalette(previous), SchemePalette(scheme));
    // Colours derived from the system colours are not in any palette: everything repaints.
    for (QWidget* widget : QApplication::allWidgets()) {
        widget->update();
    }
}

void SystemColorFollower::FollowPending() {
    const bool readTheme = themeReadPending_;
    pending_ = false;
    themeReadPending_ = false;
    if (!readTheme) {
        if (QGuiApplication::palette() != applied_) {
            Follow(QGuiApplication::palette());
        }
        return;
    }
    // With no palette of the application's own, the toolkit's palette is the platform
    // theme's.
    applying_ = true;
    QApplication::setPalette(QPalette());
    const QPalette theme = QGuiApplication::palette();
    applying_ = false;
    Follow(theme);
}

void SystemColorFollower::FollowLater() {
    if (!pending_) {
        pending_ = true;
        QTimer::singleShot(0, this, &SystemColorFollower::FollowPending);
    }
}

bool SystemColorFollower::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ThemeChange:
        // Every window is told; the theme is read once, after they all have been.
        themeReadPending_ = true;
        FollowLater();
        break;
    case QEvent::ApplicationPaletteChange:
        if (watched == qApp && !applying_) {
            FollowLater();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace styling
