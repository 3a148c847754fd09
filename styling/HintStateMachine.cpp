/*
 * Keeps at most one wait at a time, as a pending step and its deadline. Pointer movement starts a
 * wait, TimePassed carries out the step that is due and may set the next, and a key or click drops
 * it. The owner has to ask NextDeadline again after each of these, as the deadline may have moved
 * or gone.
 */
#include "styling/HintStateMachine.h"

namespace styling {

void HintStateMachine::PointerMoved(qint64 now, Target target, bool targetHasHint) {
    const bool hasHint = target != nullptr && targetHasHint;
    if (target != current_) {
        // The pointer left the control: its hint goes, and a timed-out hint may come back
        // the next time.
        showing_ = false;
        timedOut_ = false;
        current_ = target;
        currentHasHint_ = hasHint;
        StartWait(now);
        return;
    }
    currentHasHint_ = hasHint;
    if (showing_ || timedOut_) {
        return;
    }
    StartWait(now);
}

void HintStateMachine::KeyOrClick() {
    showing_ = false;
    active_ = false;
    pending_ = Pending::None;
}

void HintStateMachine::TimePassed(qint64 now) {
    if (pending_ == Pending::None || now < deadline_) {
        return;
    }
    switch (pending_) {
    case Pending::Show:
        showing_ = true;
        active_ = true;
        pending_ = Pending::Hide;
        // Counted from now, not from the deadline that ran out: a Show due at 500 but handled at
        // 700 hides at 5700.
        deadline_ = now + delays_.hidePause;
        break;
    case Pending::Hide:
        showing_ = false;
        // active_ stays set, so the next control's hint still comes after shortPause.
        timedOut_ = true;
        pending_ = Pending::None;
        break;
    case Pending::EndActive:
        active_ = false;
        pending_ = Pending::None;
        break;
    case Pending::None:
        break;
    }
}

std::optional<qint64> HintStateMachine::NextDeadline() const {
    if (pending_ == Pending::None) {
        return std::nullopt;
    }
    return deadline_;
}

void HintStateMachine::StartWait(qint64 now) {
    if (!currentHasHint_ && !active_) {
        pending_ = Pending::None;
        return;
    }
    pending_ = currentHasHint_ ? Pending::Show : Pending::EndActive;
    deadline_ = now + (active_ ? delays_.shortPause : delays_.pause);
}

} // namespace styling
