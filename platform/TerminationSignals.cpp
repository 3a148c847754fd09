#include "TerminationSignals.h"

#include "ExitStatus.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The socket the handler writes a request to once the message loop reads it, and whether it
// does.
struct Termination {
    int socket[2] = {-1, -1};
    volatile std::sig_atomic_t requested = 0;
    volatile std::sig_atomic_t loopReads = 0;
};
Termination termination;

// Only async-signal-safe work here, and errno as it was: the signal may come in the middle of
// any call whose errno the interrupted code is about to read. Until the loop reads the socket
// nothing would ever read it: the process ends here. Once it does, the event loop picks the
// request up from the socket; when the socket is full, a request is already waiting there.
void OnSignal(int) {
    if (termination.loopReads == 0) {
        ::_exit(ExitCode(ExitStatus::kClosed));
    }
    const int savedErrno = errno;
    termination.requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::send(termination.socket[1], &byte, 1, MSG_NOSIGNAL);
    errno = savedErrno;
}

bool CannotCatch(const char* what) {
    std::fprintf(stderr, "quindrel: cannot catch termination signals: %s failed: %s\n", what,
                 std::strerror(errno));
    std::fflush(stderr);
    return false;
}

} // namespace

bool CatchTerminationSignals() {
    if (termination.socket[0] >= 0) {
        return true;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, termination.socket) !=
        0) {
        termination.socket[0] = termination.socket[1] = -1;
        return CannotCatch("socketpair");
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            return CannotCatch("sigaction");
        }
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (::sigaction(SIGPIPE, &ignore, nullptr) != 0) {
        return CannotCatch("sigaction");
    }
    return true;
}

void QuitOnTerminationSignals() {
    if (termination.socket[0] < 0) {
        return;
    }
    // The application object as QCoreApplication, whatever kind it is: qApp names it as the
    // widest kind whose header a source includes, a cast that is wrong for a narrower object.
    QCoreApplication* application = QCoreApplication::instance();
    auto* notifier = new QSocketNotifier(termination.socket[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [] {
        char bytes[64];
        while (::read(termination.socket[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    termination.loopReads = 1;
}

void EndOnTerminationSignals() {
    termination.loopReads = 0;
}

bool TerminationRequested() {
    return termination.requested != 0;
}

} // namespace platform
