#include "platform/DesktopSession.h"

#include "platform/DisplayAnswer.h"
#include "platform/OneLine.h"
#include "platform/PlatformChoice.h"

#include <QGuiApplication>
#include <optional>

namespace platform {

namespace {

DisplaySession CurrentDisplaySession() {
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
            qgetenv("XDG_SESSION_TYPE")};
}

// Whether the window may go to the X server (DISPLAY): no other platform asked for.
bool MayUseX11(const DisplaySession& session) {
    return !session.x11Display.isEmpty() &&
           (session.platformAsked.isEmpty() || session.platformAsked.startsWith("xcb"));
}

// Whether it does, once the platform is chosen.
bool UsesX11(const DisplaySession& session, const QByteArray& chosen) {
    if (!session.platformAsked.isEmpty()) {
        return session.platformAsked.startsWith("xcb");
    }
    return chosen.isEmpty() || chosen == "xcb";
}

// Whether it goes to the Wayland compositor natively, once the platform is chosen. Not where the
// compositor handed the program its connection (WAYLAND_SOCKET): only the toolkit may take it.
bool UsesWayland(const DisplaySession& session, const QByteArray& chosen) {
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return false;
    }
    return (session.platformAsked.isEmpty() ? chosen : session.platformAsked).startsWith("wayland");
}

} // namespace

DesktopSessionStart PrepareDesktopSession(const QString& desktopEntryId) {
    const DisplaySession session = CurrentDisplaySession();
    DesktopSessionStart start;
    std::optional<X11Answer> x11;
    if (MayUseX11(session)) {
        // A desktop that starts Xwayland on demand starts it now, for the program that is about
        // to use it.
        X11DisplayQuestion question(session.x11Display,
                                    qgetenv("QT_QPA_PLATFORMTHEME").startsWith("gtk"),
                                    kDisplayAnswerBound);
        x11 = question.Answer();
    }
    const QByteArray platform = ChoosePlatform(
        session, [&] { return x11.has_value() && x11->verdict == X11Verdict::kAnswers; });
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    if (x11.has_value() && UsesX11(session, platform)) {
        if (x11->verdict == X11Verdict::kNoSuchScreen) {
            start.displayRefused =
                "cannot open its window: the X display " + QuotedForOneLine(session.x11Display) +
                " (DISPLAY) has no screen " + QByteArray::number(x11->screen) +
                " (its screens are 0 to " + QByteArray::number(x11->screens - 1) +
                "); point DISPLAY at one of them, as in \":N.0\"";
        } else if (x11->verdict == X11Verdict::kSilent) {
            start.displayRefused = "cannot open its window: the X display " +
                                   QuotedForOneLine(session.x11Display) +
                                   " (DISPLAY) took the connection and does not answer within " +
                                   QByteArray::number(qint64(kDisplayAnswerBound.count())) +
                                   " ms; point DISPLAY at a running X server";
        }
        start.accessibilityBusOnTheDisplay = x11->accessibilityBus;
    }
    if (UsesWayland(session, platform) &&
        WaylandDisplayQuestion(session.waylandDisplay, kDisplayAnswerBound).Answer() ==
            WaylandVerdict::kSilent) {
        // One that refuses the connection is left to the toolkit, which fails on it at once.
        const QByteArray name =
            session.waylandDisplay.isEmpty() ? QByteArray("wayland-0") : session.waylandDisplay;
        start.displayRefused =
            "cannot open its window: the Wayland display " + QuotedForOneLine(name) +
            " (WAYLAND_DISPLAY) took the connection and does not answer within " +
            QByteArray::number(qint64(kDisplayAnswerBound.count())) +
            " ms; point WAYLAND_DISPLAY at a running Wayland compositor";
    }
    QGuiApplication::setDesktopFileName(desktopEntryId);
    return start;
}

} // namespace platform
