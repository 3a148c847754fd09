#include "batch/BufferedOutput.h"

#include "batch/DescriptorWait.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

BufferedOutput::BufferedOutput(int descriptor)
    // malloc, not new: without memory, new (even its nothrow form) raises an exception, and
    // raising one needs memory too.
    : descriptor_(descriptor), buffer_(static_cast<char*>(std::malloc(kSize))) {
    if (!buffer_) {
        error_ = ENOMEM;
        return;
    }
    capacity_ = kSize;
    // A pipe holds 64 KiB unless asked for more; at that size each buffer written out would
    // wait for the reader to empty the pipe several times. Room for a few buffers lets both
    // sides run at once. Where the system refuses, the pipe stays as it is.
    struct stat status {};
    if (fstat(descriptor_, &status) == 0 && S_ISFIFO(status.st_mode)) {
        (void)fcntl(descriptor_, F_SETPIPE_SZ, static_cast<int>(4 * kSize));
    }
}

bool BufferedOutput::Flush() {
    WriteAll(buffer_.get(), used_);
    used_ = 0;
    return !Failed();
}

// A text that does not fit: the buffer is written out, then the text is buffered, or written
// straight from where it is when it is as large as the buffer (a long line is not copied).
void BufferedOutput::WriteLarge(std::string_view text) {
    Flush();
    if (Failed()) {
        return;
    }
    if (text.size() < kSize) {
        std::memcpy(buffer_.get(), text.data(), text.size());
        used_ = text.size();
    } else {
        WriteAll(text.data(), text.size());
    }
}

void BufferedOutput::WriteAll(const char* data, std::size_t size) {
    while (size > 0 && !Failed()) {
        const ssize_t written = write(descriptor_, data, size);
        if (written < 0) {
            const int error = errno;
            if (WouldBlock(error)) {
                // A non-blocking output that is full: wait until it takes more.
                error_ = WaitForDescriptor(descriptor_, POLLOUT);
            } else if (error != EINTR) {
                error_ = error;
            }
        } else if (written == 0) {
            error_ = EIO; // a write that makes no progress would repeat forever
        } else {
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }
}

} // namespace batch
