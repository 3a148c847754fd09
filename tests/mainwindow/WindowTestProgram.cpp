// The window's tests run with the application object started as the program starts it: the
// classic look, the classes of the window's layout registered by the start's own function, and
// the title. Each test makes its windows itself.
#include "WidgetTestProgram.h"
#include "forms/TApplication.h"
#include "mainwindow/ConverterStart.h"
#include "styling/ClassicLook.h"

namespace widget_test {

std::shared_ptr<void> PrepareProgram() {
    auto application = std::make_shared<forms::TApplication>();
    application->Initialize();
    styling::ApplyClassicLook();
    mainwindow::RegisterClasses(application->Classes());
    application->SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    return application;
}

} // namespace widget_test
