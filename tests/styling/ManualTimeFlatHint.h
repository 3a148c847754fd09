#pragma once

#include "styling/TFlatHint.h"

// The hint component on a time the test sets: it takes each event at that time, and a wait
// runs out only when the test lets it (GoOffIfDue), never by the program's timer.
class ManualTimeFlatHint final : public styling::TFlatHint {
public:
    using TFlatHint::TFlatHint;

    void Set(qint64 now) { now_ = now; }
    // Lets a wait whose time has come run out now.
    void GoOffIfDue() { TimeCameAt(now_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return EventAt(now_, watched, event);
    }
    void timerEvent(QTimerEvent*) override {}

private:
    qint64 now_ = 0;
};
