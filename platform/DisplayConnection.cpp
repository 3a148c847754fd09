#include "platform/DisplayConnection.h"

#include "platform/DisplayAnswer.h"
#include "platform/OneLine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <xcb/xcb.h>

#include <X11/Xlib.h>

namespace platform {

namespace {

// The least colour depth the toolkit's raster painting can draw into on X11 (15 bits: 16 bits
// per pixel): on a palette screen (8 bits) it gets no image to paint on, every painter of the
// window fails to begin, and the first paint of an edit box's cursor crashes.
constexpr int kMinimumDepth = 15;

QByteArray Environment(const char* name) {
    return qgetenv(name);
}

// The display platform asked for (its first choice), or empty for the toolkit's default.
QByteArray RequestedPlatform() {
    const QByteArray requested = Environment("QT_QPA_PLATFORM");
    const qsizetype end = requested.indexOf(';');
    return (end < 0 ? requested : requested.left(end)).trimmed();
}

bool IsWaylandPlatform(const QByteArray& platform) {
    return platform.startsWith("wayland");
}

// "display \":1\" (DISPLAY)" or the Wayland equivalent, for the messages below.
QByteArray DisplayNamed(bool wayland) {
    if (wayland) {
        const QByteArray name = Environment("WAYLAND_DISPLAY");
        return "Wayland display " +
               QuotedForOneLine(name.isEmpty() ? QByteArray("wayland-0") : name) +
               " (WAYLAND_DISPLAY)";
    }
    return "X display " + QuotedForOneLine(Environment("DISPLAY")) + " (DISPLAY)";
}

// The display watch, read by its handlers (the toolkit's message handler, the X library's I/O
// error handler) from whichever thread the toolkit calls them on.

// Set once the program has decided to end: a lost display may be noticed on two threads at once
// (the toolkit reads the display on a thread of its own), and only the first says so.
std::atomic<bool> ending{false};
// Between OpenDisplay and EndLoopOnDisplay.
std::atomic<bool> watching{false};
// The X11 connection of the toolkit once it has it, to ask whether it broke.
std::atomic<xcb_connection_t*> x11Connection{nullptr};
// The X library's I/O error handler (one for every connection of the process) as it was before
// the display was watched, or the toolkit's, which replaces it when it opens its display; put
// back when the watch ends.
XIOErrorHandler xlibIOErrorHandlerBefore = nullptr;

// A message of the toolkit while it starts, held back until it has started: when it cannot, the
// program's one line says why instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex heldMutex;
QList<HeldMessage> held;
// The message handler that was in place before the display was watched: the toolkit's own
// output, or a test's. Held messages and those passed on while watching go there, and it is put
// back when the watch ends.
QtMessageHandler toolkitMessageHandler = nullptr;

void EndOnce() {
    if (ending.exchange(true)) {
        // The other thread is about to end the process.
        for (;;) {
            ::pause();
        }
    }
}

void PrintLine(const QByteArray& line) {
    std::fprintf(stderr, "quindrel: %s\n", line.constData());
    std::fflush(stderr);
}

// How long the X server has to take a new connection when the toolkit's could not be made or
// broke: one that takes it runs on (and then it closed the program's connection, as xkill asks
// it to, or the toolkit did not start on it).
constexpr std::chrono::milliseconds kRunsOnBound{1000};

// The line of a display that cannot be used: none set, none answering, or a platform that
// did not start.
QByteArray NoUsableDisplayLine() {
    const QByteArray platform = RequestedPlatform();
    QByteArray line = "cannot open its window: ";
    if (!platform.isEmpty() && platform != "xcb" && !IsWaylandPlatform(platform)) {
        line += "the display platform " + QuotedForOneLine(platform) +
                " (QT_QPA_PLATFORM) is not available or did not start; unset QT_QPA_PLATFORM "
                "or set it to xcb or wayland";
    } else if (platform.isEmpty() && Environment("DISPLAY").isEmpty() &&
               Environment("WAYLAND_DISPLAY").isEmpty()) {
        line += "no display is set (DISPLAY and WAYLAND_DISPLAY are empty); start it from a "
                "desktop session, or set DISPLAY to a running X server";
    } else {
        const bool wayland =
            IsWaylandPlatform(platform) || (platform.isEmpty() && Environment("DISPLAY").isEmpty());
        if (!wayland &&
            X11DisplayQuestion(Environment("DISPLAY"), false, kRunsOnBound).Answer().verdict ==
                X11Verdict::kAnswers) {
            // The cause as observed: the server answers, and the toolkit did not start on it.
            line += "the window system could not open the " + DisplayNamed(false) +
                    ", though its server answers a new connection";
        } else {
            line += "no display server answers on " + DisplayNamed(wayland) +
                    "; start it from a desktop session, or point " +
                    (wayland ? "WAYLAND_DISPLAY" : "DISPLAY") + " at a running display server";
        }
    }
    return line;
}

[[noreturn]] void NoUsableDisplay() {
    EndOnce();
    PrintLine(NoUsableDisplayLine());
    // The toolkit is half started: nothing of it may be torn down.
    std::_Exit(ExitCode(ExitStatus::kCannotStart));
}

[[noreturn]] void DisplayLost();
bool IsConnectionBrokeNotice(const QString& text);
bool DisplayConnectionClosed();
xcb_connection_t* ToolkitX11Connection();

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (DisplayConnectionClosed()) {
            DisplayLost();
        }
        NoUsableDisplay();
    }
    if (type != QtDebugMsg && type != QtInfoMsg && IsConnectionBrokeNotice(text)) {
        DisplayLost();
    }
    const std::lock_guard lock(heldMutex);
    held.append({type, QByteArray(context.category), text});
}

void DropHeldMessages() {
    const std::lock_guard lock(heldMutex);
    held.clear();
}

void PassOnHeldMessages() {
    const std::lock_guard lock(heldMutex);
    for (const HeldMessage& message : std::as_const(held)) {
        if (toolkitMessageHandler != nullptr) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            toolkitMessageHandler(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
        }
    }
    held.clear();
}

QByteArray DisplayLostLine(bool wayland) {
    // The cause as observed: an X server that takes a new connection runs on.
    bool runsOn = false;
    if (!wayland) {
        const X11Verdict verdict =
            X11DisplayQuestion(Environment("DISPLAY"), false, kRunsOnBound).Answer().verdict;
        runsOn = verdict == X11Verdict::kAnswers || verdict == X11Verdict::kNoSuchScreen;
    }
    return "lost the connection to the " + DisplayNamed(wayland) +
           (runsOn ? "; the display server closed the connection, so the window is gone"
                   : "; its display server has ended, so the window is gone");
}

[[noreturn]] void DisplayLost() {
    EndOnce();
    QByteArray platform = QGuiApplication::platformName().toLatin1();
    if (platform.isEmpty()) {
        platform = RequestedPlatform();
    }
    PrintLine(DisplayLostLine(IsWaylandPlatform(platform)));
    std::_Exit(ExitCode(ExitStatus::kDisplayLost));
}

// Whether a message of the toolkit is its notice that the connection to the display broke,
// after which it ends the process itself.
// On X11 the connection says so itself (xcb_connection_has_error, through the toolkit's
// documented native interface), whatever the message's words.
// On Wayland the toolkit of Qt 6.4 offers no documented way to the connection (its native
// interface for Wayland comes with Qt 6.5), so the notice is known by its text, the one Qt 6.4
// writes before it ends the process; the Wayland tests end the compositor under the program to
// hold it to the version in use.
bool IsConnectionBrokeNotice(const QString& text) {
    if (xcb_connection_t* connection = ToolkitX11Connection()) {
        return xcb_connection_has_error(connection) != 0;
    }
    return text.startsWith(QLatin1String("The Wayland connection broke"));
}

// While the display is watched, the toolkit's notice that the connection broke ends the
// program at once, with the program's one line in its place. Every other message is passed on.
void PassOnWhileWatching(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && IsConnectionBrokeNotice(text)) {
        DisplayLost();
    }
    if (toolkitMessageHandler != nullptr) {
        toolkitMessageHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

// The X library under the toolkit's X11 platform ends the process itself when its connection
// breaks, after lines of its own; this says it the program's way instead.
int OnXlibConnectionLost(Display*) {
    DisplayLost();
}

// The toolkit's X11 connection once it has it: from the moment its X11 platform exists (while
// the application object is still being made), through its documented native interface.
xcb_connection_t* ToolkitX11Connection() {
    if (xcb_connection_t* connection = x11Connection.load()) {
        return connection;
    }
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether the toolkit's X11 connection, once it has it, is broken: by the connection's own state
// (xcb_connection_has_error).
bool DisplayConnectionClosed() {
    xcb_connection_t* connection = ToolkitX11Connection();
    return connection != nullptr && xcb_connection_has_error(connection) != 0;
}

} // namespace

std::unique_ptr<QGuiApplication>
OpenDisplay(const std::function<std::unique_ptr<QGuiApplication>()>& start) {
    // The X library's handler is the same for every connection, so it can be set before the
    // toolkit opens its own.
    xlibIOErrorHandlerBefore = XSetIOErrorHandler(OnXlibConnectionLost);
    watching.store(true);

    toolkitMessageHandler = qInstallMessageHandler(HoldMessage);
    // A crash of the toolkit itself while its server goes away in the middle of its connection
    // set-up stays the toolkit's (the manual page says so): the program does not guess at it.
    std::unique_ptr<QGuiApplication> application = start();
    if (auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>()) {
        x11Connection.store(x11->connection());
        // The toolkit has set its own handler meanwhile, which writes lines before the X
        // library's; it is put back when the watch ends.
        const XIOErrorHandler toolkits = XSetIOErrorHandler(OnXlibConnectionLost);
        if (toolkits != OnXlibConnectionLost) {
            xlibIOErrorHandlerBefore = toolkits;
        }
    }

    // A platform may start without a screen (the Linux framebuffer where there is none): the
    // first window would end the process.
    const QScreen* screen = QGuiApplication::primaryScreen();
    QByteArray unusable;
    if (screen == nullptr) {
        unusable = NoUsableDisplayLine();
    } else if (screen->depth() < kMinimumDepth) {
        const bool wayland = IsWaylandPlatform(QGuiApplication::platformName().toLatin1());
        unusable = "cannot draw its window on the " + DisplayNamed(wayland) +
                   ": its screen has a colour depth of " + QByteArray::number(screen->depth()) +
                   " bits and at least " + QByteArray::number(kMinimumDepth) +
                   " are needed; use a display of thousands of colours or more";
    }
    if (!unusable.isEmpty()) {
        // The toolkit's lines about it are left unsaid: the program's one line says it.
        DropHeldMessages();
        PrintLine(unusable);
        application.reset();
        EndLoopOnDisplay();
        return nullptr;
    }
    return application;
}

void BeginLoopOnDisplay() {
    if (!watching.load()) {
        return;
    }
    qInstallMessageHandler(PassOnWhileWatching);
    PassOnHeldMessages();
}

void EndLoopOnDisplay() {
    if (!watching.exchange(false)) {
        return;
    }
    XSetIOErrorHandler(xlibIOErrorHandlerBefore);
    x11Connection.store(nullptr);
    qInstallMessageHandler(toolkitMessageHandler);
    // Those of a start that ended before the loop.
    PassOnHeldMessages();
}

} // namespace platform
