#pragma once

// The double-click time in the edit control's tests is driven, never waited for. The tests run
// with an interval longer than any of them may take, so that a click that must come within it
// does whatever the load of the machine; where a script needs the time over, it ends it for a
// box at once. The toolkit's line edit and ours both time a third click with a timer of their
// own, started for the interval at a double click, so the same step ends both.

class QWidget;

namespace lineedit_test {

// Ten minutes: longer than any test's timeout.
inline constexpr int longDoubleClickInterval = 600'000;

// Makes the application's double-click interval the long one (the tests' main does it).
void UseLongDoubleClickInterval();

// Ends the double-click time of a box as if it had passed: the box gets the timer events of its
// timers that run for the double-click interval. Returns how many there were.
int EndDoubleClickTime(QWidget* box);

} // namespace lineedit_test
