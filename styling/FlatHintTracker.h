#pragma once

#include "styling/HintStateMachine.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace styling {

class TFlatHintWindow;

// Shows every hint of the application in the flat hint window: watches the pointer, key
// presses and clicks in all the application's windows, feeds them with the time to the hint
// state machine, and shows or hides the window as it says. Hint texts come from
// forms::HintOf, the delays from the application object at each event.
class FlatHintTracker : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    // The tracker watches the application until it is destroyed; it does not own window.
    FlatHintTracker(TFlatHintWindow* window, QObject* parent = nullptr);
    ~FlatHintTracker() override;

    // Replaces the steady clock (milliseconds); for tests.
    void SetClock(Clock clock);
    // Lets a wait that has run out by the clock take effect now; for tests.
    void CheckTime();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PointerAt(QPoint globalPosition);
    void Synchronize();
    qint64 Now() const;

    TFlatHintWindow* window_;
    HintStateMachine machine_;
    QPointer<QWidget> target_;
    QPoint pointer_;
    QTimer timer_;
    Clock clock_;
};

} // namespace styling
