/*
 * Prepares the process for two shortages, memory and file descriptors. A new-handler and a
 * terminate handler lead to the same one-line exit, so a failed operator new and an uncaught
 * std::bad_alloc end alike. The descriptor check raises only the soft limit and leaves the
 * decision to stop to its caller.
 */
#include "platform/ProcessLimits.h"

#include "platform/ExitStatus.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// Written with write(2): nothing may be allocated now, and stdio's buffer could be.
[[noreturn]] void OutOfMemory() {
    static constexpr char kLine[] = "quindrel: out of memory; the window cannot go on\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    ::_exit(ExitCode(ExitStatus::kCannotStart));
}

std::terminate_handler terminateBefore = nullptr;

void OnTerminate() {
    // Null when terminate was called without an exception, as by a joinable thread's destructor.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        } catch (...) {
        }
    }
    // Any other failure stays what it is.
    if (terminateBefore != nullptr) {
        terminateBefore();
    }
    std::abort();
}

} // namespace

void EndOnOutOfMemory() {
    std::set_new_handler(OutOfMemory);
    // To be called once: a second call would save OnTerminate as its own predecessor, and it would
    // call itself without end.
    terminateBefore = std::set_terminate(OnTerminate);
}

bool EnsureDescriptorLimit() {
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= static_cast<rlim_t>(kDescriptorsNeeded)) {
        return true;
    }
    if (limit.rlim_max == RLIM_INFINITY ||
        limit.rlim_max >= static_cast<rlim_t>(kDescriptorsNeeded)) {
        // Takes all that the hard limit allows: soft 32 with hard 4096 becomes 4096, not 64.
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return true;
        }
    }
    std::fprintf(stderr,
                 "quindrel: cannot open its window: the limit of open files is %llu (ulimit -n, "
                 "hard limit %llu) and the window needs %d; raise it\n",
                 static_cast<unsigned long long>(limit.rlim_cur),
                 static_cast<unsigned long long>(limit.rlim_max), kDescriptorsNeeded);
    std::fflush(stderr);
    return false;
}

} // namespace platform
