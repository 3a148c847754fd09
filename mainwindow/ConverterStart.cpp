#include "mainwindow/ConverterStart.h"

#include "mainwindow/UnitWd.h"

#include "controls/StandardClasses.h"
#include "forms/TApplication.h"
#include "styling/ClassicLook.h"

#include <QString>

namespace mainwindow {

void CreateConverterWindow(forms::TApplication& application) {
    styling::ApplyClassicLook();
    controls::RegisterStandardClasses(application.Classes());
    application.SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    application.CreateForm(Form1);
}

} // namespace mainwindow
