#include "batch/StandardDescriptors.h"
#include "forms/TApplication.h"
#include "mainwindow/ConverterStart.h"
#include "platform/DesktopSession.h"
#include "platform/ExitStatus.h"
#include "platform/ProcessLimits.h"
#include "platform/SessionBus.h"
#include "platform/TerminationSignals.h"

#include <cstdio>

// The application object lives here, and the toolkit with it: every way out of the start
// returns through here, so the toolkit is torn down before main returns.
int main() {
    if (!platform::CatchTerminationSignals()) {
        return platform::ExitCode(platform::ExitStatus::kCannotStart);
    }
    // Before anything opens a file: a closed standard descriptor would be the next file's, and
    // the toolkit's warnings would go into it (the X connection, say).
    batch::OpenClosedStandardDescriptors();
    platform::EndOnOutOfMemory();
    if (!platform::EnsureDescriptorLimit()) {
        return platform::ExitCode(platform::ExitStatus::kCannotStart);
    }
    platform::SessionBusCheck sessionBus;
    // The display is asked while the session bus is.
    const platform::DesktopSessionStart session =
        platform::PrepareDesktopSession(QStringLiteral("com.kalvostra.quindrel"));
    if (!session.displayRefused.isEmpty()) {
        std::fprintf(stderr, "quindrel: %s\n", session.displayRefused.constData());
        return platform::ExitCode(platform::ExitStatus::kCannotStart);
    }
    // The toolkit and its desktop themes reach the session bus, and its accessibility bridge the
    // accessibility bus, as the application object is made: by then each has answered, or it is
    // set aside.
    sessionBus.Finish();
    platform::CheckAccessibilityBus(session.accessibilityBusOnTheDisplay);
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
