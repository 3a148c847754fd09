// The termination watcher: a request before, while and after the message loop runs, a loop that
// never reads the request, a mask and dispositions inherited from the parent, the mask a child
// gets, and a broken pipe. Each case runs in a child process of its own, as the watcher is the
// process's.
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// How a child process that runs `steps` ended: its exit status, or 128 + the signal; "timed
// out" (-1) when it has not ended within 30 s, a hang the watcher should have ended (it is then
// killed).
template <class Steps> int EndOfChild(Steps steps) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(0);
        steps();
        ::_exit(99);
    }
    int status = 0;
    for (int waited = 0; waited < 3000; ++waited) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// Blocks the calling thread for good, as a teardown on a frozen display server does.
[[noreturn]] void Hang() {
    for (;;) {
        ::pause();
    }
}

struct TestApplication {
    int argc = 1;
    char name[32] = "termination_signals_test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
};

// Before the loop runs (the start, whatever it waits for) and after it (the teardown), a request
// ends the process at once, with the status of a closed window.
TEST(TerminationSignals, ARequestOutsideTheLoopEndsTheProcessAtOnceWithStatusZero) {
    for (const int signal : kSignals) {
        EXPECT_EQ(EndOfChild([signal] {
                      if (platform::CatchTerminationSignals()) {
                          ::kill(::getpid(), signal);
                          Hang();
                      }
                  }),
                  0)
            << "before the loop, signal " << signal;
        EXPECT_EQ(EndOfChild([signal] {
                      TestApplication test;
                      if (platform::CatchTerminationSignals()) {
                          platform::QuitOnTerminationSignals();
                          platform::EndOnTerminationSignals();
                          ::kill(::getpid(), signal);
                          Hang();
                      }
                  }),
                  0)
            << "after the loop, signal " << signal;
    }
}

// The signals blocked and ignored by the parent (a launcher's mask and dispositions, inherited
// through exec as these are through fork): the watcher takes them all the same.
TEST(TerminationSignals, AnInheritedBlockedMaskAndIgnoredSignalsDoNotDeafenTheProgram) {
    for (const int signal : kSignals) {
        EXPECT_EQ(EndOfChild([signal] {
                      sigset_t all;
                      sigfillset(&all);
                      ::sigprocmask(SIG_BLOCK, &all, nullptr);
                      for (const int ignored : kSignals) {
                          std::signal(ignored, SIG_IGN);
                      }
                      if (platform::CatchTerminationSignals()) {
                          ::kill(::getpid(), signal);
                          Hang();
                      }
                  }),
                  0)
            << "signal " << signal;
    }
}

TEST(TerminationSignals, ARequestWhileTheLoopRunsEndsTheLoop) {
    EXPECT_EQ(EndOfChild([] {
                  TestApplication test;
                  if (!platform::CatchTerminationSignals()) {
                      return;
                  }
                  platform::QuitOnTerminationSignals();
                  if (platform::TerminationRequested()) {
                      ::_exit(10);
                  }
                  QTimer::singleShot(0, [] { ::kill(::getpid(), SIGINT); });
                  const int ended = QCoreApplication::exec();
                  platform::EndOnTerminationSignals();
                  // The loop ended on the request, and the process was not ended under it.
                  ::_exit(ended == 0 && platform::TerminationRequested() ? 42 : 11);
              }),
              42);
}

// The loop never reads the request (its thread waits for a server that does not answer): the
// watcher ends the process itself, with status 0, after its grace.
TEST(TerminationSignals, ALoopThatDoesNotEndIsEndedByTheWatcherWithStatusZero) {
    for (const int signal : kSignals) {
        EXPECT_EQ(EndOfChild([signal] {
                      TestApplication test;
                      if (platform::CatchTerminationSignals()) {
                          platform::QuitOnTerminationSignals();
                          ::kill(::getpid(), signal);
                          Hang();
                      }
                  }),
                  0)
            << "signal " << signal;
    }
}

// Children get the mask the program inherited, not the watcher's: a child that runs another
// program must not be deaf to its own end.
TEST(TerminationSignals, AChildGetsTheInheritedMaskBack) {
    EXPECT_EQ(EndOfChild([] {
                  if (!platform::CatchTerminationSignals()) {
                      return;
                  }
                  const pid_t grandchild = ::fork();
                  if (grandchild == 0) {
                      sigset_t mask;
                      ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
                      ::_exit(sigismember(&mask, SIGTERM) ? 1 : 0);
                  }
                  int status = 0;
                  ::waitpid(grandchild, &status, 0);
                  ::_exit(WIFEXITED(status) ? 40 + WEXITSTATUS(status) : 50);
              }),
              40);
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

} // namespace
