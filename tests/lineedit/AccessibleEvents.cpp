// This test program defines the toolkit's QAccessible::isActive and
// QAccessible::updateAccessibility itself; its definitions take precedence over the toolkit's
// for every caller in the process, the toolkit's line edit included.
#include "AccessibleEvents.h"

#include <QAccessible>

namespace lineedit_test {
namespace {
AccessibleEventSink eventSink = nullptr;
} // namespace

void SetAccessibleEventSink(AccessibleEventSink sink) {
    eventSink = sink;
}

} // namespace lineedit_test

bool QAccessible::isActive() {
    return true;
}

void QAccessible::updateAccessibility(QAccessibleEvent* event) {
    if (lineedit_test::eventSink != nullptr) {
        lineedit_test::eventSink(event);
    }
}
