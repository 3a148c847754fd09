// The termination signals' catching: what a child of the program inherits, what a flood of
// signals does to the handler, and a request that comes before the message loop runs.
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
#include <sys/stat.h>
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
    platform::CatchTerminationSignals();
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
    platform::CatchTerminationSignals();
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

// Far more signals than the socket holds bytes, with nobody reading: the handler neither waits
// for room (a hang, ended by the alarm as a failure) nor leaves its failed write's errno behind.
TEST(TerminationSignals, AFloodOfSignalsNeitherBlocksNorChangesErrno) {
    platform::CatchTerminationSignals();
    ::alarm(60);
    for (int i = 0; i < 20000; ++i) {
        errno = ERANGE;
        ::raise(i % 2 == 0 ? SIGTERM : SIGHUP);
        ASSERT_EQ(errno, ERANGE) << "after signal " << i;
    }
    ::alarm(0);
    EXPECT_TRUE(platform::TerminationRequested());
}

TEST(TerminationSignals, ARequestBeforeTheLoopEndsTheLoopAtOnce) {
    int argc = 1;
    char name[] = "termination_signals_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    platform::CatchTerminationSignals();
    EXPECT_FALSE(platform::TerminationRequested());
    ::raise(SIGINT);
    EXPECT_TRUE(platform::TerminationRequested());
    platform::QuitOnTerminationSignals();
    bool timedOut = false;
    QTimer::singleShot(30000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

} // namespace
