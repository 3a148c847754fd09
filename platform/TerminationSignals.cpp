#include "TerminationSignals.h"

#include "ExitStatus.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// What the watcher and the program share. The watcher only reads `watchedLoop` under the lock, and
// the program clears it under the lock before the application object goes.
std::mutex watchedLoopMutex;
QCoreApplication* watchedLoop = nullptr;
std::atomic<bool> watcherRuns{false};
std::atomic<bool> terminationRequested{false};
// The signal mask the program inherited, for the children it forks.
sigset_t inheritedSignalMask;

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

// Waits `ms` whatever interrupts the wait.
void SleepFor(long ms) {
    timespec left = {ms / 1000, (ms % 1000) * 1000000L};
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
    }
}

// Asks the loop, if it runs, to end: posted to the application object's thread, as closing the
// window would. False when there is no loop to ask.
bool AskTheLoopToEnd() {
    const std::lock_guard lock(watchedLoopMutex);
    if (watchedLoop == nullptr) {
        return false;
    }
    QMetaObject::invokeMethod(
        watchedLoop, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    return true;
}

void* Watch(void*) {
    const sigset_t set = TerminationSet();
    for (;;) {
        int signal = 0;
        if (::sigwait(&set, &signal) != 0) {
            continue;
        }
        terminationRequested.store(true);
        if (AskTheLoopToEnd()) {
            // The loop and the teardown after it have their grace; a display server that does
            // not answer holds neither the request nor the end. Later signals wait, pending.
            SleepFor(kTerminationGraceMs);
        }
        // Nothing is flushed: a buffer's write could block on a reader that does not read.
        ::_exit(ExitCode(ExitStatus::kClosed));
    }
}

void RestoreInheritedMaskInChild() {
    ::pthread_sigmask(SIG_SETMASK, &inheritedSignalMask, nullptr);
}

bool CannotCatch(const char* what, int error) {
    std::fprintf(stderr, "quindrel: cannot catch termination signals: %s failed: %s\n", what,
                 std::strerror(error));
    std::fflush(stderr);
    return false;
}

} // namespace

bool CatchTerminationSignals() {
    if (watcherRuns.load()) {
        return true;
    }
    const sigset_t set = TerminationSet();
    if (const int error = ::pthread_sigmask(SIG_BLOCK, &set, &inheritedSignalMask); error != 0) {
        return CannotCatch("pthread_sigmask", error);
    }
    // Blocked, they wait for the watcher; an inherited SIG_IGN would discard them instead.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        ::sigaction(signal, &byDefault, nullptr);
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    if (::sigaction(SIGPIPE, &ignore, nullptr) != 0) {
        return CannotCatch("sigaction", errno);
    }
    ::pthread_atfork(nullptr, nullptr, RestoreInheritedMaskInChild);

    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    // The watcher needs little: its stack stays small under an address-space limit.
    ::pthread_attr_setstacksize(&attributes, 256 * 1024);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t watcher;
    const int error = ::pthread_create(&watcher, &attributes, Watch, nullptr);
    ::pthread_attr_destroy(&attributes);
    if (error != 0) {
        return CannotCatch("pthread_create", error);
    }
    watcherRuns.store(true);
    return true;
}

void QuitOnTerminationSignals() {
    if (!watcherRuns.load()) {
        return;
    }
    // The application object as QCoreApplication, whatever kind it is: qApp names it as the
    // widest kind whose header a source includes, a cast that is wrong for a narrower object.
    QCoreApplication* application = QCoreApplication::instance();
    {
        const std::lock_guard lock(watchedLoopMutex);
        watchedLoop = application;
    }
    // An application object that goes without EndOnTerminationSignals is not asked again.
    QObject::connect(application, &QObject::destroyed, [] { EndOnTerminationSignals(); });
}

void EndOnTerminationSignals() {
    const std::lock_guard lock(watchedLoopMutex);
    watchedLoop = nullptr;
}

bool TerminationRequested() {
    return terminationRequested.load();
}

} // namespace platform
