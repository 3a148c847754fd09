// The window's tests run with the application object started as the program starts it, through
// the start's own steps (the classic look, the window's classes, the title). Each test makes its
// windows itself.
#include "WidgetTestProgram.h"
#include "forms/TApplication.h"
#include "mainwindow/ConverterStart.h"

namespace widget_test {

std::shared_ptr<void> PrepareProgram() {
    auto application = std::make_shared<forms::TApplication>();
    application->Initialize();
    mainwindow::PrepareConverter(*application);
    return application;
}

} // namespace widget_test
