#include "X11ServerGoneGuard.h"

#include "ProcessHandlers.h"

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

using process_handlers::crashGuard;

// Only async-signal-safe work here.
void OnCrash(int signal, siginfo_t* info, void*) {
    // SI_USER, SI_QUEUE, SI_TKILL and the like are zero or below: sent, not raised by a fault.
    const bool raisedByFault = info != nullptr && info->si_code > 0;
    if (raisedByFault &&
        ConnectionToDisplayServerClosed(crashGuard.server, crashGuard.descriptorLimit)) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, crashGuard.line.data(), crashGuard.lineLength);
        ::_exit(crashGuard.status);
    }
    ::sigaction(signal, &crashGuard.previousAction, nullptr);
    if (!raisedByFault) {
        // A sent signal is not raised again by returning: it ends the process as it would have.
        ::raise(signal);
    }
    // A fault: the crash goes on as one, from the same instruction.
}

} // namespace

X11ServerGoneGuard::X11ServerGoneGuard(const DisplayServerSockets& server, const QByteArray& line,
                                       int status) {
    if ((server.localCount == 0 && server.tcpPort == 0) ||
        line.size() + 1 > static_cast<qsizetype>(crashGuard.line.size())) {
        return;
    }
    const QByteArray withEnd = line + '\n';
    std::copy(withEnd.begin(), withEnd.end(), crashGuard.line.begin());
    crashGuard.lineLength = static_cast<size_t>(withEnd.size());
    crashGuard.status = status;
    crashGuard.server = server;
    crashGuard.descriptorLimit = DescriptorLimit();
    struct sigaction action = {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    armed_ = ::sigaction(SIGSEGV, &action, &crashGuard.previousAction) == 0;
}

X11ServerGoneGuard::~X11ServerGoneGuard() {
    if (armed_) {
        ::sigaction(SIGSEGV, &crashGuard.previousAction, nullptr);
    }
}

} // namespace platform
