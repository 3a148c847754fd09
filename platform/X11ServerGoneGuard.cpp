#include "X11ServerGoneGuard.h"

#include <QByteArrayList>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Everything the handler needs, made before: it may only do async-signal-safe work.
sockaddr_un serverSocket{};
std::array<char, 512> lineToWrite{};
size_t lineLength = 0;
int exitStatus = 0;
struct sigaction previousAction = {};

bool ServerTakesConnections() {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return true;
    }
    const bool takes = ::connect(probe, reinterpret_cast<const sockaddr*>(&serverSocket),
                                 sizeof serverSocket) == 0;
    ::close(probe);
    return takes;
}

void OnCrash(int signal) {
    if (!ServerTakesConnections()) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, lineToWrite.data(), lineLength);
        ::_exit(exitStatus);
    }
    // Not the server: the crash goes on as one, from the same instruction.
    ::sigaction(signal, &previousAction, nullptr);
}

// The socket of a local X display (":1", ":1.0", "unix:1"), or false.
bool LocalServerSocket(QByteArray display) {
    if (display.startsWith("unix:")) {
        display.remove(0, 4);
    }
    if (!display.startsWith(':')) {
        return false;
    }
    const QByteArray number = display.mid(1).split('.').value(0);
    if (number.isEmpty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    serverSocket = {};
    serverSocket.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), serverSocket.sun_path);
    return true;
}

} // namespace

X11ServerGoneGuard::X11ServerGoneGuard(const QByteArray& line, int status) {
    if (!LocalServerSocket(qgetenv("DISPLAY")) ||
        line.size() + 2 > static_cast<qsizetype>(lineToWrite.size())) {
        return;
    }
    const QByteArray withEnd = line + '\n';
    std::copy(withEnd.begin(), withEnd.end(), lineToWrite.begin());
    lineLength = static_cast<size_t>(withEnd.size());
    exitStatus = status;
    struct sigaction action = {};
    action.sa_handler = OnCrash;
    sigemptyset(&action.sa_mask);
    armed_ = ::sigaction(SIGSEGV, &action, &previousAction) == 0;
}

X11ServerGoneGuard::~X11ServerGoneGuard() {
    if (armed_) {
        ::sigaction(SIGSEGV, &previousAction, nullptr);
    }
}

} // namespace platform
