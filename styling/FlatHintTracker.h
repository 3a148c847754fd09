#pragma once

#include "styling/HintClock.h"
#include "styling/HintStateMachine.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>

class QWidget;

namespace styling {

class TFlatHintWindow;

// Shows every hint of the application in the flat hint window: watches the pointer, key
// presses and clicks in all the application's windows, feeds them with the time to the hint
// state machine, and shows or hides the window as it says. Hint texts come from
// forms::HintOf, the delays from the application object at each event, the time from the
// clock it is given (SteadyHintClock when none).
class FlatHintTracker : public QObject {
    Q_OBJECT

public:
    // The tracker watches the application until it is destroyed; it does not own window.
    FlatHintTracker(TFlatHintWindow* window, std::unique_ptr<HintClock> clock,
                    QObject* parent = nullptr);
    ~FlatHintTracker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets a wait that has run out by the clock take effect.
    void TimeCame();
    void PointerAt(QPoint globalPosition);
    void Synchronize();
    qint64 Now() const;

    TFlatHintWindow* window_;
    HintStateMachine machine_;
    QPointer<QWidget> target_;
    QPoint pointer_;
    std::unique_ptr<HintClock> clock_;
};

} // namespace styling
