#include "styling/HintStateMachine.h"

#include <gtest/gtest.h>

namespace {

using styling::HintStateMachine;

// Two controls with hints and one place without.
const int kEdit = 1;
const int kButton = 2;
const int kLabel = 3;

// Drives the machine with a clock the test sets; every step lets due waits run out first.
struct Driver {
    HintStateMachine machine;
    qint64 now = 0;

    void At(qint64 t) {
        // Waits run out exactly at their deadlines, as a timer would let them.
        while (machine.NextDeadline().has_value() && *machine.NextDeadline() <= t) {
            now = *machine.NextDeadline();
            machine.TimePassed(now);
        }
        now = t;
        machine.TimePassed(now);
    }
    void MoveTo(qint64 t, const int& control) {
        At(t);
        machine.PointerMoved(now, &control, &control != &kLabel);
    }
    void MoveOff(qint64 t) {
        At(t);
        machine.PointerMoved(now, nullptr, false);
    }
    bool ShowingAt(qint64 t) {
        At(t);
        return machine.Showing();
    }
    // The hint is hidden a millisecond before t and shows at t (both are looked at, in turn).
    testing::AssertionResult ShowsFrom(qint64 t) { return ChangesAt(t, true); }
    // The hint shows a millisecond before t and is hidden at t.
    testing::AssertionResult HiddenFrom(qint64 t) { return ChangesAt(t, false); }
    testing::AssertionResult ChangesAt(qint64 t, bool showsAfter) {
        const bool before = ShowingAt(t - 1);
        const bool after = ShowingAt(t);
        if (before == !showsAfter && after == showsAfter) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "the hint " << (before ? "shows" : "is hidden") << " at " << t - 1 << " and "
               << (after ? "shows" : "is hidden") << " at " << t;
    }
};

TEST(HintStateMachine, FirstHintAfterRestingHalfASecondHiddenAfterFiveSeconds) {
    Driver d;
    d.MoveTo(0, kButton);
    EXPECT_TRUE(d.ShowsFrom(500));
    EXPECT_EQ(d.machine.Current(), &kButton);
    EXPECT_TRUE(d.HiddenFrom(5500));
}

TEST(HintStateMachine, EachMovementBeforeTheHintRestartsTheWait) {
    Driver d;
    d.MoveTo(0, kButton);
    d.MoveTo(300, kButton);
    d.MoveTo(600, kButton);
    EXPECT_TRUE(d.ShowsFrom(1100));
    // Moving over the control while its hint shows keeps it.
    d.MoveTo(1200, kButton);
    EXPECT_TRUE(d.HiddenFrom(6100));
}

TEST(HintStateMachine, WhileActiveTheNextControlsHintFollowsAfter25Ms) {
    Driver d;
    d.MoveTo(0, kButton);
    ASSERT_TRUE(d.ShowingAt(500));
    d.MoveTo(1000, kEdit);
    EXPECT_FALSE(d.machine.Showing()) << "the old hint goes at once";
    EXPECT_TRUE(d.machine.Active());
    EXPECT_TRUE(d.ShowsFrom(1025));
    EXPECT_EQ(d.machine.Current(), &kEdit);
    EXPECT_FALSE(d.ShowingAt(6025));
}

TEST(HintStateMachine, TimedOutHintComesBackOnlyAfterThePointerLeftTheControl) {
    Driver d;
    d.MoveTo(0, kButton);
    ASSERT_FALSE(d.ShowingAt(5500));
    d.MoveTo(6000, kButton);
    EXPECT_FALSE(d.ShowingAt(20000));
    // Off to a place without a hint and straight back: still active, so 25 ms.
    d.MoveTo(20010, kLabel);
    d.MoveTo(20020, kButton);
    EXPECT_TRUE(d.ShowsFrom(20045));
}

TEST(HintStateMachine, KeyOrClickHidesAndEndsTheActiveState) {
    Driver d;
    d.MoveTo(0, kButton);
    ASSERT_TRUE(d.ShowingAt(600));
    d.machine.KeyOrClick();
    EXPECT_FALSE(d.machine.Showing());
    EXPECT_FALSE(d.machine.Active());
    EXPECT_FALSE(d.ShowingAt(10000)) << "no new hint without a movement";
    d.MoveTo(10000, kEdit);
    EXPECT_TRUE(d.ShowsFrom(10500)) << "the next hint waits 500 ms again";
}

TEST(HintStateMachine, ClickBeforeTheHintCancelsTheWait) {
    Driver d;
    d.MoveTo(0, kButton);
    d.At(200);
    d.machine.KeyOrClick();
    EXPECT_FALSE(d.ShowingAt(3000));
    d.MoveTo(3000, kButton);
    EXPECT_TRUE(d.ShowingAt(3500));
}

TEST(HintStateMachine, RestingOverAPlaceWithoutHintEndsTheActiveState) {
    Driver d;
    d.MoveTo(0, kButton);
    ASSERT_TRUE(d.ShowingAt(500));
    d.MoveTo(1000, kLabel);
    EXPECT_FALSE(d.machine.Showing());
    d.At(1024);
    EXPECT_TRUE(d.machine.Active());
    d.At(1025);
    EXPECT_FALSE(d.machine.Active());
    d.MoveTo(2000, kEdit);
    EXPECT_TRUE(d.ShowsFrom(2500));
}

TEST(HintStateMachine, CrossingAPlaceWithoutHintQuicklyKeepsHintsActive) {
    Driver d;
    d.MoveTo(0, kEdit);
    ASSERT_TRUE(d.ShowingAt(500));
    d.MoveTo(1000, kLabel);
    d.MoveTo(1010, kLabel);
    // The movement at 1010 restarted the 25 ms, so the active state would last until 1035 and
    // still holds at 1030. The hint then follows at 1030 + 25 = 1055.
    d.MoveTo(1030, kButton);
    EXPECT_TRUE(d.ShowingAt(1055));
}

TEST(HintStateMachine, LeavingTheWindowHidesTheHint) {
    Driver d;
    d.MoveTo(0, kButton);
    ASSERT_TRUE(d.ShowingAt(500));
    d.MoveOff(700);
    EXPECT_FALSE(d.machine.Showing());
    // 700 + 25 = 725: the active state ends and leaves no further wait behind.
    d.At(725);
    EXPECT_FALSE(d.machine.Active());
    EXPECT_FALSE(d.machine.NextDeadline().has_value());
}

TEST(HintStateMachine, DelaysAreTheOnesSetWhenTheWaitStarts) {
    Driver d;
    d.machine.SetDelays({100, 10, 1000});
    d.MoveTo(0, kButton);
    EXPECT_TRUE(d.ShowsFrom(100));
    EXPECT_FALSE(d.ShowingAt(1100));
}

} // namespace
