#pragma once

#include "DisplayServerSockets.h"

#include <array>
#include <csignal>
#include <cstddef>

// The X library's display, as its header declares it (the header itself brings macros along).
struct _XDisplay;

// What the handlers the program sets for the whole process keep: the signal handlers' data and
// the X library's I/O error handler. They are the process's, one of each, so what they keep is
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

} // namespace platform::process_handlers
