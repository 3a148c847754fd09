#pragma once

#include "styling/HintClock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace styling {

// The hint tracker's clock in the program: the time since the clock was made, and a
// precise single-shot timer for the alarm.
class SteadyHintClock final : public HintClock {
public:
    SteadyHintClock();

    qint64 Now() const override;
    void WakeAt(qint64 deadline, Alarm alarm) override;
    void Cancel() override;

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    Alarm alarm_;
};

} // namespace styling
