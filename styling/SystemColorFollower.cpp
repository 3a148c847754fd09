#include "styling/SystemColorFollower.h"

#include "forms/TApplication.h"
#include "forms/ToolkitOwned.h"
#include "styling/ClassicLook.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace styling {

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
