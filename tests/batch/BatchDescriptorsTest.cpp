// The batch tool's input and output on real descriptors: pipes set to O_NONBLOCK, as a parent
// may hand them over (an empty input and a full output are waited for, not failures), and an
// input that fails after some lines.
#include "batch/BatchConversion.h"
#include "batch/BufferedOutput.h"
#include "batch/LineInput.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

struct Pipe {
    Pipe() {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
        read = ends[0];
        write = ends[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (read >= 0) {
            close(read);
            read = -1;
        }
    }
    void CloseWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
    int read = -1;
    int write = -1;
};

void SetNonBlocking(int descriptor) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// Whether the thread sleeps in a system call (state S in its stat line).
bool Sleeps(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

// Waits, at most ten seconds, until `condition` holds.
template <class Condition> bool WaitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WriteAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

// The reader asks for a line while the non-blocking input is empty; the line comes only once
// the reader sleeps waiting for it, and it gets it.
TEST(NonBlockingPipeTest, EmptyInputIsWaitedFor) {
    Pipe input;
    SetNonBlocking(input.read);
    const pid_t reader = static_cast<pid_t>(syscall(SYS_gettid));
    std::thread writer([&] {
        // Each line once the reader waits for it.
        for (const char* line : {"100\n", "37\n"}) {
            WaitUntil([&] { return Sleeps(reader); });
            WriteAll(input.write, line);
        }
        input.CloseWrite();
    });
    batch::LineInput lines(input.read, nullptr);
    std::string_view line;
    EXPECT_EQ(lines.Next(line), batch::LineInput::Result::Line);
    EXPECT_EQ(line, "100");
    EXPECT_EQ(lines.Next(line), batch::LineInput::Result::Line);
    EXPECT_EQ(line, "37");
    EXPECT_EQ(lines.Next(line), batch::LineInput::Result::End) << std::strerror(lines.Error());
    writer.join();
}

// A megabyte written to a non-blocking pipe of 4 KiB that is read only once it is full: the
// writer waits for the reader and every byte arrives.
TEST(NonBlockingPipeTest, FullOutputIsWaitedFor) {
    Pipe output;
    SetNonBlocking(output.write);
    batch::BufferedOutput buffered(output.write);
    ASSERT_GE(fcntl(output.write, F_SETPIPE_SZ, 4096), 0);
    const int capacity = fcntl(output.read, F_GETPIPE_SZ);
    std::string received;
    std::thread reader([&] {
        WaitUntil([&] {
            int available = 0;
            return ioctl(output.read, FIONREAD, &available) == 0 && available >= capacity;
        });
        char block[65536];
        ssize_t count = 0;
        while ((count = read(output.read, block, sizeof block)) > 0) {
            received.append(block, static_cast<std::size_t>(count));
        }
    });
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += std::to_string(i) + "\n";
    }
    for (std::size_t at = 0; at < text.size(); at += 1000) {
        buffered.Write(std::string_view(text).substr(at, 1000));
    }
    EXPECT_TRUE(buffered.Flush()) << std::strerror(buffered.Error());
    output.CloseWrite();
    reader.join();
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);
}

// Input that fails to read after two lines (a socket whose peer went away with data of ours
// unread reports ECONNRESET once the lines it sent are read): the two lines are converted and
// written out before the failure is reported.
TEST(ConvertLinesTest, LinesConvertedBeforeAReadErrorAreWrittenOut) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    WriteAll(ends[1], "100\n37\n");
    WriteAll(ends[0], "never read\n");
    close(ends[1]);
    const int file = memfd_create("converted", 0);
    ASSERT_GE(file, 0);
    {
        batch::LineInput input(ends[0], nullptr);
        batch::BufferedOutput output(file);
        EXPECT_EQ(
            batch::ConvertLines(conversion::Direction::CelsiusToFahrenheit, '.', input, output),
            batch::LinesOutcome::InputFailed);
        EXPECT_EQ(input.Error(), ECONNRESET);
    }
    char written[64] = {};
    EXPECT_EQ(pread(file, written, sizeof written - 1, 0), 9);
    EXPECT_STREQ(written, "212\n98.6\n");
    close(file);
    close(ends[0]);
}

} // namespace
