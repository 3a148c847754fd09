// The styling tests need the program's application object (the hint component sets its delays
// there), not started: they bring their own look.
#include "WidgetTestProgram.h"
#include "forms/TApplication.h"

namespace widget_test {

std::shared_ptr<void> PrepareProgram() {
    return std::make_shared<forms::TApplication>();
}

} // namespace widget_test
