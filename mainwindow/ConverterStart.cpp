/*
 * Sets the classic look, registers the form classes and sets the title, then creates the window.
 * The order matters: the classes have to be registered before CreateForm, because the window's
 * stored layout refers to them by name.
 */
#include "mainwindow/ConverterStart.h"

#include "mainwindow/UnitWd.h"

#include "controls/StandardClasses.h"
#include "forms/TApplication.h"
#include "styling/ClassicLook.h"
#include "styling/RegisterStyling.h"

#include <QString>

namespace mainwindow {

void RegisterClasses(forms::ClassRegistry& classes) {
    controls::RegisterStandardClasses(classes);
    styling::RegisterStylingClasses(classes);
}

void PrepareConverter(forms::TApplication& application) {
    styling::ApplyClassicLook();
    RegisterClasses(application.Classes());
    application.SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
}

void CreateConverterWindow(forms::TApplication& application) {
    PrepareConverter(application);
    application.CreateForm(Form1);
}

} // namespace mainwindow
