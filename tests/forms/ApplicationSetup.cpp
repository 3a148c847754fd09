// The forms and window tests run with the application object started as the program starts it:
// the classic look, the standard control classes and the title.
#include "WidgetTestProgram.h"
#include "controls/StandardClasses.h"
#include "forms/TApplication.h"
#include "styling/ClassicLook.h"

namespace widget_test {

std::shared_ptr<void> PrepareProgram() {
    auto application = std::make_shared<forms::TApplication>();
    application->Initialize();
    styling::ApplyClassicLook();
    controls::RegisterStandardClasses(application->Classes());
    application->SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    return application;
}

} // namespace widget_test
