#include "controls/StandardClasses.h"
#include "forms/TApplication.h"
#include "mainwindow/UnitWd.h"
#include "platform/DesktopSession.h"

int main() {
    forms::PrepareDesktopSession(QStringLiteral("com.kalvostra.quindrel"));
    forms::Application->Initialize();
    forms::RegisterStandardClasses();
    forms::Application->SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
    forms::Application->CreateForm(Form1);
    forms::Application->Run();
    return 0;
}
