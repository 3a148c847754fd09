#pragma once

// What the widgets tell assistive technology, seen by the tests. The offscreen platform has no
// accessibility bridge, so the toolkit would drop every event; in this test program assistive
// technology counts as active and each event goes to the sink set here (none: dropped).

class QAccessibleEvent;

namespace lineedit_test {

using AccessibleEventSink = void (*)(QAccessibleEvent* event);
void SetAccessibleEventSink(AccessibleEventSink sink);

} // namespace lineedit_test
