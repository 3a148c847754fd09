#pragma once

#include "DisplayServerSockets.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <mutex>

// The X library's display, as its header declares it (the header itself brings macros along).
struct _XDisplay;
// The X protocol library's connection, as its header declares it.
struct xcb_connection_t;

// What the handlers the program sets for the whole process keep: the signal handlers' data, the
// X library's I/O error handler and the display watch's (its toolkit message handler, I/O error
// handler and exit hook). They are the process's, one of each, so what they keep is
// global too, and here. The signal handlers may not allocate, lock or call into the toolkit:
// everything they need is made before.
namespace platform::process_handlers {

// The crash guard around the toolkit's start (X11ServerGoneGuard).
struct CrashGuard {
    DisplayServerSockets server;
    int descriptorLimit = 0;
    std::array<char, 512> line{};
    size_t lineLength = 0;
    int status = 0;
    struct sigaction previousAction = {};
};
inline CrashGuard crashGuard;

// Termination signals (TerminationSignals): the socket the handler writes a request to once the
// message loop reads it, and whether it does.
struct Termination {
    int socket[2] = {-1, -1};
    volatile std::sig_atomic_t requested = 0;
    volatile std::sig_atomic_t loopReads = 0;
};
inline Termination termination;

// The X library's I/O error handler (one for every connection of the process) as it was before
// the display was watched, or the toolkit's, which replaces it when it opens its display; put
// back when the watch ends (DisplayConnection).
// (The X library's XIOErrorHandler, without its header's macros.)
inline int (*xlibIOErrorHandlerBefore)(::_XDisplay*) = nullptr;

// A message of the toolkit while it starts, held back until it has started: when it cannot, the
// program's one line says why instead.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The display watch (DisplayConnection), read by its handlers from whichever thread the toolkit
// calls them on.
struct DisplayWatch {
    // Set once the program has decided to end: a lost display may be noticed on two threads at
    // once (the toolkit reads the display on a thread of its own), and only the first says so.
    std::atomic<bool> ending{false};
    // Between OpenDisplay and EndLoopOnDisplay.
    std::atomic<bool> watching{false};
    // The X11 connection of the toolkit once it has started, to ask whether it broke.
    std::atomic<xcb_connection_t*> x11Connection{nullptr};
    // The sockets the display server listens on, for the display being opened.
    DisplayServerSockets displayServer;
    int descriptorLimit = 0;
    // The toolkit's messages held while it starts.
    std::mutex heldMutex;
    QList<HeldMessage> held;
    // The message handler that was in place before the display was watched: the toolkit's own
    // output, or a test's. Held messages and those passed on while watching go there, and it is
    // put back when the watch ends.
    QtMessageHandler toolkitMessageHandler = nullptr;
};
inline DisplayWatch displayWatch;

} // namespace platform::process_handlers
