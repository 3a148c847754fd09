#include "DisplayConnection.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <X11/Xlib.h>

namespace forms {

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
        return "Wayland display \"" + (name.isEmpty() ? QByteArray("wayland-0") : name) +
               "\" (WAYLAND_DISPLAY)";
    }
    return "X display \"" + Environment("DISPLAY") + "\" (DISPLAY)";
}

void PrintLine(const QByteArray& line) {
    std::fprintf(stderr, "quindrel: %s\n", line.constData());
    std::fflush(stderr);
}

[[noreturn]] void NoUsableDisplay() {
    const QByteArray platform = RequestedPlatform();
    QByteArray line = "cannot open its window: ";
    if (!platform.isEmpty() && platform != "xcb" && !IsWaylandPlatform(platform)) {
        line += "the display platform \"" + platform +
                "\" (QT_QPA_PLATFORM) is not available or did not start; unset QT_QPA_PLATFORM "
                "or set it to xcb or wayland";
    } else if (platform.isEmpty() && Environment("DISPLAY").isEmpty() &&
               Environment("WAYLAND_DISPLAY").isEmpty()) {
        line += "no display is set (DISPLAY and WAYLAND_DISPLAY are empty); start it from a "
                "desktop session, or set DISPLAY to a running X server";
    } else {
        const bool wayland =
            IsWaylandPlatform(platform) || (platform.isEmpty() && Environment("DISPLAY").isEmpty());
        line += "no display server answers on " + DisplayNamed(wayland) +
                "; start it from a desktop session, or point " +
                (wayland ? "WAYLAND_DISPLAY" : "DISPLAY") + " at a running display server";
    }
    PrintLine(line);
    // The toolkit is half started: nothing of it may be torn down.
    std::_Exit(kExitCannotStart);
}

// Messages of the toolkit while it starts, held back until it has started: when it cannot,
// the program's one line says why instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex heldMutex;
QList<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        NoUsableDisplay();
    }
    const std::lock_guard lock(heldMutex);
    held.append({type, QByteArray(context.category), text});
}

void PassOnHeldMessages() {
    const std::lock_guard lock(heldMutex);
    for (const HeldMessage& message : std::as_const(held)) {
        if (previousHandler != nullptr) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            previousHandler(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
        }
    }
    held.clear();
}

std::atomic<bool> loopRunning{false};

[[noreturn]] void DisplayLost() {
    const bool wayland = IsWaylandPlatform(QGuiApplication::platformName().toLatin1());
    PrintLine("lost the connection to the " + DisplayNamed(wayland) +
              "; its display server has ended, so the window is gone");
    std::_Exit(kExitDisplayLost);
}

// While the loop runs, the toolkit's own notice that the connection to the display broke ends
// the program at once, with the program's one line in its place. Every other message is
// passed on.
QtMessageHandler loopPreviousHandler = nullptr;

bool IsConnectionBrokeNotice(const QString& text) {
    return text.startsWith(QLatin1String("The X11 connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection broke"));
}

void PassOnDuringLoop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && IsConnectionBrokeNotice(text)) {
        DisplayLost();
    }
    if (loopPreviousHandler != nullptr) {
        loopPreviousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

void OnExit() {
    if (loopRunning.load()) {
        DisplayLost();
    }
}

// The X library of the toolkit's X11 platform ends the process itself when its connection
// breaks, after a message of its own; this says it the program's way instead.
int OnXlibConnectionLost(Display*) {
    DisplayLost();
}

} // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
    previousHandler = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    PassOnHeldMessages();

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->depth() < kMinimumDepth) {
        const bool wayland = IsWaylandPlatform(QGuiApplication::platformName().toLatin1());
        PrintLine("cannot draw its window on the " + DisplayNamed(wayland) +
                  ": its screen has a colour depth of " + QByteArray::number(screen->depth()) +
                  " bits and at least " + QByteArray::number(kMinimumDepth) +
                  " are needed; use a display of thousands of colours or more");
        application.reset();
        std::exit(kExitCannotStart);
    }
    return application;
}

void BeginLoopOnDisplay() {
    static const bool registered = std::atexit(OnExit) == 0;
    (void)registered;
    loopPreviousHandler = qInstallMessageHandler(PassOnDuringLoop);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        XSetIOErrorHandler(OnXlibConnectionLost);
    }
    loopRunning.store(true);
}

void EndLoopOnDisplay() {
    loopRunning.store(false);
    qInstallMessageHandler(loopPreviousHandler);
}

} // namespace forms
