#pragma once

#include "styling/TFlatHint.h"

#include <optional>
#include <utility>

// A hint clock whose time the test sets. Its alarm goes off only when the test lets it
// (GoOffIfDue), at the time the test has set.
class ManualHintClock final : public styling::HintClock {
public:
    qint64 Now() const override { return now_; }
    void WakeAt(qint64 deadline, Alarm alarm) override {
        deadline_ = deadline;
        alarm_ = std::move(alarm);
    }
    void Cancel() override { deadline_.reset(); }

    void Set(qint64 now) { now_ = now; }
    // Lets an alarm whose time has come go off now.
    void GoOffIfDue() {
        if (deadline_.has_value() && *deadline_ <= now_) {
            deadline_.reset();
            const Alarm alarm = alarm_; // the alarm may set the next one
            alarm();
        }
    }

private:
    qint64 now_ = 0;
    std::optional<qint64> deadline_;
    Alarm alarm_;
};
