// The opening of closed standard descriptors on /dev/null, in a child process that closes
// them first (the test's own descriptors stay as they are).
#include "batch/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the child found, as the bits of its exit status.
enum Found : int {
    kReturnedTrue = 1 << 0,
    kClosedOnesAreDevNull = 1 << 1, // each descriptor that was closed is now /dev/null
    kOpenOnesUnchanged = 1 << 2,    // each that was open is still the file it was
    kReadFails = 1 << 3,            // reading descriptor 0 fails with EBADF, if it was closed
    kWritesFail = 1 << 4,           // writing 1 or 2 fails with EBADF, if it was closed
    kNotClosedOnExec = 1 << 5,
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// Runs the function in a child whose standard descriptors in `closed` (bits 0, 1, 2) are
// closed, with descriptor limit `limit` (0: unchanged); returns what it found.
int FoundInChild(int closed, rlim_t limit = 0) {
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << errno;
        return -1;
    }
    if (child == 0) {
        struct stat devNull {};
        struct stat before[3]{};
        if (stat("/dev/null", &devNull) != 0) {
            _exit(0x80);
        }
        for (int descriptor = 0; descriptor < 3; ++descriptor) {
            fstat(descriptor, &before[descriptor]);
            if (closed & (1 << descriptor)) {
                close(descriptor);
            }
        }
        if (limit != 0) {
            const rlimit low{limit, limit};
            setrlimit(RLIMIT_NOFILE, &low);
        }
        int found = batch::OpenClosedStandardDescriptors() ? kReturnedTrue : 0;
        bool devNullOnes = true;
        bool unchanged = true;
        bool readFails = true;
        bool writesFail = true;
        bool inherited = true;
        for (int descriptor = 0; descriptor < 3; ++descriptor) {
            struct stat now {};
            const bool open = fstat(descriptor, &now) == 0;
            if (closed & (1 << descriptor)) {
                devNullOnes = devNullOnes && open && SameFile(now, devNull);
                inherited = inherited && open && (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) == 0;
                char byte;
                if (descriptor == 0) {
                    readFails = read(descriptor, &byte, 1) < 0 && errno == EBADF;
                } else {
                    writesFail = writesFail && write(descriptor, "x", 1) < 0 && errno == EBADF;
                }
            } else {
                unchanged = unchanged && open && SameFile(now, before[descriptor]);
            }
        }
        found |= (devNullOnes ? kClosedOnesAreDevNull : 0) | (unchanged ? kOpenOnesUnchanged : 0) |
                 (readFails ? kReadFails : 0) | (writesFail ? kWritesFail : 0) |
                 (inherited ? kNotClosedOnExec : 0);
        _exit(found);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the child did not exit: status " << status;
        return -1;
    }
    return WEXITSTATUS(status);
}

constexpr int kAllFound = kReturnedTrue | kClosedOnesAreDevNull | kOpenOnesUnchanged | kReadFails |
                          kWritesFail | kNotClosedOnExec;

TEST(StandardDescriptors,
     EachClosedOneIsTakenByDevNullFailingAsClosedAndTheOthersAreLeftAsTheyAre) {
    // Every set of closed ones: none, each alone, each pair, all three.
    for (int closed = 0; closed < 8; ++closed) {
        SCOPED_TRACE("closed descriptors (bits): " + std::to_string(closed));
        EXPECT_EQ(FoundInChild(closed), kAllFound);
    }
}

TEST(StandardDescriptors, AClosedOneThatCannotBeOpenedIsReported) {
    // With a limit of one descriptor, only descriptor 0 may be open: 1 cannot be opened.
    const int found = FoundInChild(0b010, 1);
    EXPECT_EQ(found & kReturnedTrue, 0);
    EXPECT_NE(found & kOpenOnesUnchanged, 0);
}

} // namespace
