#include "platform/TerminationSignals.h"

#include "platform/ExitStatus.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
// Set once the window shows (or the start has ended otherwise): the start's bound is over.
std::atomic<bool> startOver{false};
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

// The start's line when no window showed within its bound. Written with write(2) from a buffer
// of its own: the main thread may hold the standard error stream's lock, waiting on a reader.
[[noreturn]] void StartTooLong() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    char line[512];
    int length = std::snprintf(
        line, sizeof line,
        "quindrel: cannot open its window: no window within %d s of the start; the display "
        "server (%s), the session bus or the accessibility bus did not answer the toolkit\n",
        kStartBoundSeconds,
        display != nullptr && display[0] != '\0' ? "DISPLAY"
        : wayland != nullptr                     ? "WAYLAND_DISPLAY"
                                                 : "none set");
    length = std::min(length, static_cast<int>(sizeof line) - 1);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, length);
    ::_exit(ExitCode(ExitStatus::kCannotStart));
}

void* Watch(void*) {
    const sigset_t set = TerminationSet();
    timespec startDeadline;
    ::clock_gettime(CLOCK_MONOTONIC, &startDeadline);
    startDeadline.tv_sec += kStartBoundSeconds;
    for (;;) {
        int signal = 0;
        if (!startOver.load()) {
            timespec now;
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            timespec left = {startDeadline.tv_sec - now.tv_sec,
                             startDeadline.tv_nsec - now.tv_nsec};
            if (left.tv_nsec < 0) {
                left.tv_nsec += 1000000000L;
                left.tv_sec -= 1;
            }
            if (left.tv_sec < 0) {
                StartTooLong();
            }
            signal = ::sigtimedwait(&set, nullptr, &left);
            if (signal < 0) {
                continue; // the bound, or an interruption: looked at again above
            }
        } else if (::sigwait(&set, &signal) != 0) {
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
    startOver.store(true);
    // An application object that goes without EndOnTerminationSignals is not asked again.
    QObject::connect(application, &QObject::destroyed, [] { EndOnTerminationSignals(); });
}

void EndOnTerminationSignals() {
    startOver.store(true);
    const std::lock_guard lock(watchedLoopMutex);
    watchedLoop = nullptr;
}

bool TerminationRequested() {
    return terminationRequested.load();
}

} // namespace platform
