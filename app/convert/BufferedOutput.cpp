#include "BufferedOutput.h"

#include <cerrno>
#include <unistd.h>

namespace batch {

BufferedOutput::BufferedOutput(int descriptor)
    : descriptor_(descriptor), buffer_(new char[kSize]) {}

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
            if (errno != EINTR) {
                error_ = errno;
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
