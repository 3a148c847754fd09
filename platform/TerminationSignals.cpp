#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
int signalSocket[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

// Only async-signal-safe work here, and errno as it was: the signal may come in the middle of
// any call whose errno the interrupted code is about to read. The event loop picks the request
// up from the socket; when the socket is full, a request is already waiting there.
void OnSignal(int) {
    const int savedErrno = errno;
    requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::send(signalSocket[1], &byte, 1, MSG_NOSIGNAL);
    errno = savedErrno;
}
} // namespace

void CatchTerminationSignals() {
    if (signalSocket[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signal, &action, nullptr);
    }
}

void QuitOnTerminationSignals() {
    CatchTerminationSignals();
    if (signalSocket[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalSocket[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[64];
        while (::read(signalSocket[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
}

bool TerminationRequested() {
    return requested != 0;
}

} // namespace platform
