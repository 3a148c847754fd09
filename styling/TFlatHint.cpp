#include "styling/TFlatHint.h"

#include "forms/StoredProperties.h"
#include "forms/SystemColors.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace styling {

TFlatHint::TFlatHint(QObject* parent) : QObject(parent) {
    clock_.start();
}

TFlatHint::~TFlatHint() {
    if (window_ != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void TFlatHint::Loaded() {
    if (window_ == nullptr) {
        window_ = std::make_unique<TFlatHintWindow>();
        // Watches the application until destroyed; the window's own events come by here
        // too (the text is in a system colour: a new scheme reaches it as a new palette).
        qApp->installEventFilter(this);
    }
    ApplyLook();
}

bool TFlatHint::eventFilter(QObject* watched, QEvent* event) {
    return EventAt(clock_.elapsed(), watched, event);
}

void TFlatHint::timerEvent(QTimerEvent* event) {
    if (alarm_ != 0 && event->timerId() == alarm_) {
        TimeCameAt(clock_.elapsed());
    } else {
        QObject::timerEvent(event);
    }
}

void TFlatHint::TimeCameAt(qint64 now) {
    machine_.TimePassed(now);
    Synchronize(now);
}

bool TFlatHint::EventAt(qint64 now, QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::PaletteChange) {
        ApplyLook();
        return false;
    }
    // Input reaches a window first and is then passed on to its widgets; looking at the
    // windows alone sees each event once, whether or not a widget tracks the mouse.
    if (!watched->isWindowType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        PointerAt(now, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Enter: {
        // Entering a control starts the wait as a movement onto it does. The toolkit drops a
        // movement to the position it last knew, so a pointer that comes back to the very
        // pixel where it left the window brings an Enter and nothing else. An Enter over the
        // control the pointer is known to be on changes nothing.
        const QPoint at = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        if (QApplication::widgetAt(at) != target_) {
            PointerAt(now, at);
        }
        break;
    }
    case QEvent::Leave:
        // Off the window: over nothing of this application until a move says otherwise.
        target_ = nullptr;
        machine_.PointerMoved(now, nullptr, false);
        Synchronize(now);
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        machine_.KeyOrClick();
        Synchronize(now);
        break;
    default:
        break;
    }
    return false;
}

void TFlatHint::PointerAt(qint64 now, QPoint globalPosition) {
    QWidget* target = QApplication::widgetAt(globalPosition);
    target_ = target;
    pointer_ = globalPosition;
    machine_.PointerMoved(now, target, !forms::HintOf(target).isEmpty());
    Synchronize(now);
}

void TFlatHint::Synchronize(qint64 now) {
    if (machine_.Showing() && !window_->isVisible()) {
        const QString text = forms::HintOf(target_);
        if (!text.isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            window_->ActivateHint(text, pointer_, screen != nullptr ? screen->geometry() : QRect());
        }
    } else if (!machine_.Showing() && window_->isVisible()) {
        window_->hide();
    }
    // One alarm at a time, in place of any set before.
    if (alarm_ != 0) {
        killTimer(alarm_);
        alarm_ = 0;
    }
    const std::optional<qint64> deadline = machine_.NextDeadline();
    if (deadline.has_value()) {
        alarm_ = startTimer(std::chrono::milliseconds(std::max<qint64>(0, *deadline - now)),
                            Qt::PreciseTimer);
    }
}

void TFlatHint::SetFont(const QFont& font) {
    font_ = font;
    ApplyLook();
}

void TFlatHint::SetColorBackground(const QColor& color) {
    colorBackground_ = color;
    ApplyLook();
}

void TFlatHint::SetColorBorder(const QColor& color) {
    colorBorder_ = color;
    ApplyLook();
}

void TFlatHint::SetColorArrowBackground(const QColor& color) {
    colorArrowBackground_ = color;
    ApplyLook();
}

void TFlatHint::SetColorArrow(const QColor& color) {
    colorArrow_ = color;
    ApplyLook();
}

void TFlatHint::SetMaxHintWidth(int width) {
    maxHintWidth_ = width;
    ApplyLook();
}

void TFlatHint::ApplyLook() {
    if (window_ == nullptr) {
        return;
    }
    FlatHintColors colors;
    colors.background = colorBackground_;
    colors.border = colorBorder_;
    colors.arrowBackground = colorArrowBackground_;
    colors.arrow = colorArrow_;
    // Read on each call instead of being stored, so that the text takes the scheme in force now.
    colors.text = forms::SystemColors().windowText;
    window_->SetLook(font_, colors, maxHintWidth_);
}

} // namespace styling
