#include "styling/TFlatHint.h"

#include "forms/TApplication.h"
#include "forms/stored/ControlHint.h"
#include "forms/stored/SystemColors.h"
#include "styling/HintStateMachine.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace styling {

SteadyHintClock::SteadyHintClock() {
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const Alarm alarm = alarm_; // the alarm may set the next one
        alarm();
    });
}

qint64 SteadyHintClock::Now() const {
    return elapsed_.elapsed();
}

void SteadyHintClock::WakeAt(qint64 deadline, Alarm alarm) {
    alarm_ = std::move(alarm);
    timer_.start(static_cast<int>(std::max<qint64>(0, deadline - Now())));
}

void SteadyHintClock::Cancel() {
    timer_.stop();
}

namespace {

HintDelays ApplicationDelays() {
    const forms::HintTiming& timing = forms::Application->Hints();
    return {timing.Pause(), timing.ShortPause(), timing.HidePause()};
}

} // namespace

FlatHintTracker::FlatHintTracker(TFlatHintWindow* window, std::unique_ptr<HintClock> clock,
                                 QObject* parent)
    : QObject(parent), window_(window),
      clock_(clock != nullptr ? std::move(clock) : std::make_unique<SteadyHintClock>()) {
    qApp->installEventFilter(this);
}

FlatHintTracker::~FlatHintTracker() {
    qApp->removeEventFilter(this);
}

qint64 FlatHintTracker::Now() const {
    return clock_->Now();
}

void FlatHintTracker::TimeCame() {
    machine_.SetDelays(ApplicationDelays());
    machine_.TimePassed(Now());
    Synchronize();
}

bool FlatHintTracker::eventFilter(QObject* watched, QEvent* event) {
    // Input reaches a window first and is then passed on to its widgets; looking at the
    // windows alone sees each event once, whether or not a widget tracks the mouse.
    if (!watched->isWindowType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        PointerAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Enter: {
        // Entering a control starts the wait as a movement onto it does. The toolkit drops a
        // movement to the position it last knew, so a pointer that comes back to the very
        // pixel where it left the window brings an Enter and nothing else. An Enter over the
        // control the pointer is known to be on changes nothing.
        const QPoint at = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        if (QApplication::widgetAt(at) != target_) {
            PointerAt(at);
        }
        break;
    }
    case QEvent::Leave:
        // Off the window: over nothing of this application until a move says otherwise.
        target_ = nullptr;
        machine_.SetDelays(ApplicationDelays());
        machine_.PointerMoved(Now(), nullptr, false);
        Synchronize();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        machine_.KeyOrClick();
        Synchronize();
        break;
    default:
        break;
    }
    return false;
}

void FlatHintTracker::PointerAt(QPoint globalPosition) {
    QWidget* target = QApplication::widgetAt(globalPosition);
    target_ = target;
    pointer_ = globalPosition;
    machine_.SetDelays(ApplicationDelays());
    machine_.PointerMoved(Now(), target, !forms::HintOf(target).isEmpty());
    Synchronize();
}

void FlatHintTracker::Synchronize() {
    if (machine_.Showing() && !window_->isVisible()) {
        const QString text = forms::HintOf(target_);
        if (!text.isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            window_->ActivateHint(text, pointer_, screen != nullptr ? screen->geometry() : QRect());
        }
    } else if (!machine_.Showing() && window_->isVisible()) {
        window_->hide();
    }
    const std::optional<qint64> deadline = machine_.NextDeadline();
    if (deadline.has_value()) {
        clock_->WakeAt(*deadline, [this] { TimeCame(); });
    } else {
        clock_->Cancel();
    }
}

TFlatHint::TFlatHint(QObject* parent, std::unique_ptr<HintClock> clock)
    : QObject(parent), clock_(std::move(clock)) {}

TFlatHint::~TFlatHint() {
    // The tracker goes first: it uses the window; the window then goes without telling us.
    delete tracker_;
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
    }
}

void TFlatHint::Loaded() {
    const HintDelays delays;
    forms::HintTiming& timing = forms::Application->Hints();
    timing.SetPause(delays.pause);
    timing.SetShortPause(delays.shortPause);
    timing.SetHidePause(delays.hidePause);
    if (window_ == nullptr) {
        window_ = std::make_unique<TFlatHintWindow>();
        tracker_ = new FlatHintTracker(window_.get(), std::move(clock_));
        // The text is in a system colour: a new scheme reaches the window as a new palette.
        window_->installEventFilter(this);
    }
    ApplyLook();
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

bool TFlatHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::PaletteChange) {
        ApplyLook();
    }
    return QObject::eventFilter(watched, event);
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
    colors.text = forms::SystemColors().windowText;
    window_->SetLook(font_, colors, maxHintWidth_);
}

} // namespace styling
