#pragma once

#include <QtGlobal>
#include <functional>

namespace styling {

// The time the hint tracker goes by, and its alarm. The program's is SteadyHintClock.
class HintClock {
public:
    using Alarm = std::function<void()>;

    virtual ~HintClock() = default;

    // Milliseconds on a steady clock.
    virtual qint64 Now() const = 0;
    // Has alarm called once Now() has reached deadline, in place of any alarm set before.
    virtual void WakeAt(qint64 deadline, Alarm alarm) = 0;
    // Takes back the alarm set last, if it has not gone off.
    virtual void Cancel() = 0;
};

} // namespace styling
