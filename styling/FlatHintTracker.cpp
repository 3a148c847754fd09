#include "styling/FlatHintTracker.h"

#include "forms/TApplication.h"
#include "forms/stored/ControlHint.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace styling {

namespace {

HintDelays ApplicationDelays() {
    const forms::HintTiming& timing = forms::Application->Hints();
    return {timing.Pause(), timing.ShortPause(), timing.HidePause()};
}

} // namespace

FlatHintTracker::FlatHintTracker(TFlatHintWindow* window, QObject* parent)
    : QObject(parent), window_(window) {
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    clock_ = [steady] { return steady->elapsed(); };
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FlatHintTracker::CheckTime);
    qApp->installEventFilter(this);
}

FlatHintTracker::~FlatHintTracker() {
    qApp->removeEventFilter(this);
}

void FlatHintTracker::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

qint64 FlatHintTracker::Now() const {
    return clock_();
}

void FlatHintTracker::CheckTime() {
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
        timer_.start(static_cast<int>(std::max<qint64>(0, *deadline - Now())));
    } else {
        timer_.stop();
    }
}

} // namespace styling
