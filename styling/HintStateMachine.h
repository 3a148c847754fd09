#pragma once

#include <QtGlobal>
#include <optional>

namespace styling {

// The hint delays in milliseconds: rest before the first hint, before the next hint while
// hints are active, and before a shown hint is hidden. The values here are the flat hint
// component's, the only ones the program uses.
struct HintDelays {
    int pause = 500;
    int shortPause = 25;
    int hidePause = 5000;
};

// When a hint shows and hides, from where the pointer is, key presses and clicks, and the
// time. Times are milliseconds on any steady clock; the owner calls TimePassed at
// NextDeadline() (or later) to let a wait run out.
//
// - A hint shows once the pointer has rested pause ms over a control with a hint; every
//   movement over it before that restarts the wait. It hides after hidePause ms and does not
//   come back until the pointer has left the control.
// - Once a hint has shown, hints are active: moving onto another control shows its hint
//   after shortPause ms.
// - A key press or mouse click hides the hint and ends the active state; so does resting
//   over a place without a hint (for the pause that applies there).
class HintStateMachine {
public:
    // What is under the pointer: a control (any non-null identity) or nothing.
    using Target = const void*;

    void SetDelays(const HintDelays& delays) { delays_ = delays; }

    void PointerMoved(qint64 now, Target target, bool targetHasHint);
    void KeyOrClick();
    void TimePassed(qint64 now);

    bool Showing() const { return showing_; }
    bool Active() const { return active_; }
    Target Current() const { return current_; }
    std::optional<qint64> NextDeadline() const;

private:
    enum class Pending { None, Show, Hide, EndActive };

    void StartWait(qint64 now);

    HintDelays delays_;
    Target current_ = nullptr;
    bool currentHasHint_ = false;
    bool showing_ = false;
    bool active_ = false;
    bool timedOut_ = false;
    Pending pending_ = Pending::None;
    qint64 deadline_ = 0;
};

} // namespace styling
