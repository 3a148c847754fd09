/*
 * Turns a deadline on its own clock into the interval of a single-shot timer.
 */
#include "styling/SteadyHintClock.h"

#include <algorithm>

namespace styling {

SteadyHintClock::SteadyHintClock() {
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Calling alarm_ itself would let WakeAt replace the function while it is still running.
        const Alarm alarm = alarm_; // the alarm may set the next one
        alarm();
    });
}

qint64 SteadyHintClock::Now() const {
    return elapsed_.elapsed();
}

void SteadyHintClock::WakeAt(qint64 deadline, Alarm alarm) {
    alarm_ = std::move(alarm);
    // At 1000, a deadline of 1025 waits 25 ms; a past one waits 0.
    timer_.start(static_cast<int>(std::max<qint64>(0, deadline - Now())));
}

void SteadyHintClock::Cancel() {
    timer_.stop();
}

} // namespace styling
