#include "styling/FlatHintTracker.h"

#include "forms/TApplication.h"
#include "forms/stored/ControlHint.h"
#include "styling/SteadyHintClock.h"
#include "styling/TFlatHintWindow.h"

#include <QApplication>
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

} // namespace styling
