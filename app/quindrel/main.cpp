#include "forms/TApplication.h"
#include "mainwindow/ConverterStart.h"
#include "platform/DesktopSession.h"
#include "platform/ExitStatus.h"
#include "platform/SessionBus.h"
#include "platform/TerminationSignals.h"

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
        mainwindow::CreateConverterWindow(application);
        application.Run();
    } catch (const forms::StartFailure& failure) {
        return failure.status;
    }
    return platform::ExitCode(platform::ExitStatus::kClosed);
}
