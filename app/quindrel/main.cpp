#include "controls/StandardClasses.h"
#include "forms/TApplication.h"
#include "mainwindow/UnitWd.h"
#include "platform/DesktopSession.h"
#include "platform/ExitStatus.h"
#include "platform/SessionBus.h"
#include "platform/TerminationSignals.h"
#include "styling/ClassicLook.h"

// The application object lives here, and the toolkit with it: every way out of the start
// returns through here, so the toolkit is torn down before main returns.
int main() {
    if (!platform::CatchTerminationSignals()) {
        return platform::ExitCode(platform::ExitStatus::kCannotStart);
    }
    platform::SessionBusCheck sessionBus;
    platform::PrepareDesktopSession(QStringLiteral("com.kalvostra.quindrel"));
    // The toolkit and its desktop themes reach the session bus as the application object is
    // made: by then the bus has answered, or it is set aside.
    sessionBus.Finish();
    try {
        forms::TApplication application;
        application.Initialize();
        styling::ApplyClassicLook();
        controls::RegisterStandardClasses(application.Classes());
        application.SetTitle(QStringLiteral("Kalvostra--Quindrel V1.0"));
        application.CreateForm(mainwindow::Form1);
        application.Run();
    } catch (const forms::StartFailure& failure) {
        return failure.status;
    }
    return platform::ExitCode(platform::ExitStatus::kClosed);
}
