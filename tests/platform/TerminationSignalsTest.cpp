// The termination signals' catching: what a child of the program inherits, what a flood of
// signals does to the handler, a request before, while and after the message loop runs, and a
// start where the signals cannot be caught.
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The descriptors of the process that are sockets.
std::set<int> OpenSockets() {
    std::set<int> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        names.insert(std::stoi(entry.path().filename().string()));
    }
    std::set<int> sockets;
    for (const int descriptor : names) {
        struct stat status = {};
        if (::fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode)) {
            sockets.insert(descriptor);
        }
    }
    return sockets;
}

// Each signal's own test runs in a process of its own (ctest), so the first call catches.
TEST(TerminationSignals, AChildStartedAfterwardsHoldsNeitherEndOfTheSocket) {
    ASSERT_TRUE(platform::CatchTerminationSignals());
    // A library starting a helper (as D-Bus does when it launches a bus) forks and runs it.
    FILE* child = ::popen(
        "for f in /proc/$$/fd/*; do [ -S \"$f\" ] && echo \"$f is a socket\"; done; true", "r");
    ASSERT_NE(child, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr) {
        said += buffer;
    }
    EXPECT_EQ(::pclose(child), 0);
    EXPECT_EQ(said, "");
}

TEST(TerminationSignals, TheSocketsEndsAreCloseOnExecAndNonBlocking) {
    const std::set<int> before = OpenSockets();
    ASSERT_TRUE(platform::CatchTerminationSignals());
    int sockets = 0;
    for (const int descriptor : OpenSockets()) {
        if (before.count(descriptor) != 0) {
            continue;
        }
        ++sockets;
        EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << descriptor;
        EXPECT_NE(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0) << "descriptor " << descriptor;
    }
    EXPECT_EQ(sockets, 2);
}

// Far more signals than the socket holds bytes, with the loop not reading them: the handler
// neither waits for room (a hang, ended by the alarm as a failure) nor leaves its failed write's
// errno behind.
TEST(TerminationSignals, AFloodOfSignalsNeitherBlocksNorChangesErrno) {
    int argc = 1;
    char name[] = "termination_signals_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_TRUE(platform::CatchTerminationSignals());
    platform::QuitOnTerminationSignals();
    ::alarm(60);
    for (int i = 0; i < 20000; ++i) {
        errno = ERANGE;
        ::raise(i % 2 == 0 ? SIGTERM : SIGHUP);
        ASSERT_EQ(errno, ERANGE) << "after signal " << i;
    }
    ::alarm(0);
    EXPECT_TRUE(platform::TerminationRequested());
}

TEST(TerminationSignals, ARequestWhileTheLoopRunsEndsTheLoop) {
    int argc = 1;
    char name[] = "termination_signals_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_TRUE(platform::CatchTerminationSignals());
    platform::QuitOnTerminationSignals();
    EXPECT_FALSE(platform::TerminationRequested());
    QTimer::singleShot(0, [] { ::raise(SIGINT); });
    bool timedOut = false;
    QTimer::singleShot(30000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(platform::TerminationRequested());
}

// How a child process that runs `steps` ended: its exit status, or 128 + the signal.
template <class Steps> int EndOfChild(Steps steps) {
    const pid_t child = ::fork();
    if (child == 0) {
        steps();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Before the loop reads them (the start, whatever it waits for) and after it (the teardown), a
// request ends the process from the handler, with the status of a closed window.
TEST(TerminationSignals, ARequestOutsideTheLoopEndsTheProcessAtOnceWithStatusZero) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EQ(EndOfChild([signal] {
                      if (platform::CatchTerminationSignals()) {
                          ::raise(signal);
                      }
                  }),
                  0)
            << "before the loop, signal " << signal;
        EXPECT_EQ(EndOfChild([signal] {
                      int argc = 1;
                      char name[] = "termination_signals_test";
                      char* argv[] = {name, nullptr};
                      QCoreApplication application(argc, argv);
                      if (platform::CatchTerminationSignals()) {
                          platform::QuitOnTerminationSignals();
                          platform::EndOnTerminationSignals();
                          ::raise(signal);
                      }
                  }),
                  0)
            << "after the loop, signal " << signal;
    }
}

TEST(TerminationSignals, ABrokenPipeIsAnErrorNotTheEnd) {
    ASSERT_TRUE(platform::CatchTerminationSignals());
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

// No descriptor left for the socket: the program says so in its line and does not start.
TEST(TerminationSignals, SignalsThatCannotBeCaughtAreSaidInOneLine) {
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const int status = EndOfChild([&] {
        ::dup2(said[1], STDERR_FILENO);
        const rlimit none = {3, 3};
        ::setrlimit(RLIMIT_NOFILE, &none);
        ::_exit(platform::CatchTerminationSignals() ? 98 : 1);
    });
    ::close(said[1]);
    std::string line;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(said[0], buffer, sizeof buffer)) > 0) {
        line.append(buffer, static_cast<size_t>(got));
    }
    ::close(said[0]);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(line.rfind("quindrel: cannot catch termination signals: socketpair failed: ", 0), 0u)
        << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
}

} // namespace
