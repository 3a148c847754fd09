#include "batch/LineInput.h"

#include "batch/DescriptorWait.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace batch {

namespace {
// The size of the blocks read, and the buffer's first size.
constexpr std::size_t kBlockSize = 256 * 1024;
} // namespace

LineInput::LineInput(int descriptor, std::function<bool()> beforeWaiting)
    : descriptor_(descriptor), beforeWaiting_(std::move(beforeWaiting)),
      data_(static_cast<char*>(std::malloc(kBlockSize))) {
    if (data_ == nullptr) {
        error_ = ENOMEM;
    } else {
        capacity_ = kBlockSize;
    }
}

LineInput::~LineInput() {
    std::free(data_);
}

LineInput::Result LineInput::Next(std::string_view& line) {
    if (data_ == nullptr) {
        return Result::Failed;
    }
    for (;;) {
        const void* newline = std::memchr(data_ + scan_, '\n', end_ - scan_);
        if (newline != nullptr) {
            const std::size_t lineEnd =
                static_cast<std::size_t>(static_cast<const char*>(newline) - data_);
            line = std::string_view(data_ + begin_, lineEnd - begin_);
            begin_ = scan_ = lineEnd + 1;
            return Result::Line;
        }
        scan_ = end_;
        if (atEnd_) {
            if (begin_ == end_) {
                return Result::End;
            }
            line = std::string_view(data_ + begin_, end_ - begin_);
            begin_ = end_;
            return Result::Line;
        }
        if (Result failure{}; !Fill(failure)) {
            return failure;
        }
    }
}

// Reads one block after the unfinished line, which is moved to the front first; a line that
// fills more than half of the buffer doubles it. realloc can grow a large buffer in place
// (by remapping it), so a long line needs about its own size in memory, not twice that.
bool LineInput::Fill(Result& failure) {
    if (begin_ > 0) {
        std::memmove(data_, data_ + begin_, end_ - begin_);
        end_ -= begin_;
        scan_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < capacity_ / 2) {
        char* grown = static_cast<char*>(std::realloc(data_, capacity_ * 2));
        if (grown == nullptr) {
            failure = Result::TooLong;
            return false;
        }
        data_ = grown;
        capacity_ *= 2;
    }
    if (beforeWaiting_ && WouldWait() && !beforeWaiting_()) {
        failure = Result::Stopped;
        return false;
    }
    ssize_t count = 0;
    while ((count = read(descriptor_, data_ + end_, capacity_ - end_)) < 0) {
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        // A non-blocking input with nothing to read yet: wait until there is.
        if (WouldBlock(error)) {
            error = WaitForDescriptor(descriptor_, POLLIN);
        }
        if (error != 0) {
            error_ = error;
            failure = Result::Failed;
            return false;
        }
    }
    if (count == 0) {
        atEnd_ = true;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
}

bool LineInput::WouldWait() const {
    pollfd input{descriptor_, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&input, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // An error, a hang-up or an invalid descriptor does not wait either: the read reports it.
    return ready == 0;
}

} // namespace batch
