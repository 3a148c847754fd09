// The edit control's widget tests run on a bare application with a double-click time that
// never runs out unless a test ends it. The control installs its own accessibility interface.
#include "DoubleClickTime.h"
#include "WidgetTestProgram.h"

namespace widget_test {

std::shared_ptr<void> PrepareProgram() {
    lineedit_test::UseLongDoubleClickInterval();
    return nullptr;
}

} // namespace widget_test
