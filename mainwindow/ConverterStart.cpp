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

void CreateConverterWindow(forms::TApplication& application) {
    styling::ApplyClassicLook();
    RegisterClasses(application.Classes());
    application.SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    application.CreateForm(Form1);
}

} // namespace mainwindow
