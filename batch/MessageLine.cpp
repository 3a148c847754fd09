/*
 * Writes a message as a single line, replacing control characters with visible escapes. The bytes
 * of each part are sorted into plain and escaped ones and pass through a small writer with a fixed
 * buffer, which goes to the descriptor when full and once more after the newline.
 */
#include "batch/MessageLine.h"

#include "batch/DescriptorWait.h"

#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <unistd.h>

namespace batch {

namespace {

// The line is gathered here and written out whenever it is full, and at its end.
class LineWriter {
public:
    explicit LineWriter(int descriptor) : descriptor_(descriptor) {}

    // Flush empties the buffer even when writing fails, so there is room for the byte afterwards
    // in either case.
    void Put(char byte) {
        if (used_ == sizeof buffer_) {
            Flush();
        }
        buffer_[used_++] = byte;
    }

    // Takes the hex digits from the highest down: 0x1b with 2 digits gives 0x1b >> 4 = 1, then b.
    void PutEscaped(unsigned code, int digits, char kind) {
        static constexpr char kHex[] = "0123456789abcdef";
        Put('\\');
        Put(kind);
        for (int digit = digits - 1; digit >= 0; --digit) {
            Put(kHex[(code >> (4 * digit)) & 0xF]);
        }
    }

    void Flush() {
        std::string_view rest(buffer_, used_);
        used_ = 0;
        while (!rest.empty() && !failed_) {
            const ssize_t written = write(descriptor_, rest.data(), rest.size());
            if (written > 0) {
                rest.remove_prefix(static_cast<std::size_t>(written));
                continue;
            }
            // errno is read only after a negative return; a write of 0 bytes does not set it, and
            // an old value could be mistaken for this call's.
            const int error = written < 0 ? errno : 0;
            // Interrupted, or a non-blocking descriptor that is full for now: try again.
            failed_ = !(error == EINTR ||
                        (WouldBlock(error) && WaitForDescriptor(descriptor_, POLLOUT) == 0));
        }
    }

private:
    int descriptor_;
    char buffer_[4096];
    std::size_t used_ = 0;
    // Once set it stays set, so later flushes only discard what was gathered.
    bool failed_ = false;
};

} // namespace

void WriteMessageLine(int descriptor, std::initializer_list<std::string_view> parts) {
    LineWriter line(descriptor);
    for (const std::string_view part : parts) {
        for (std::size_t at = 0; at < part.size(); ++at) {
            // Unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up would be
            // negative and pass the test for below 0x20.
            const auto byte = static_cast<unsigned char>(part[at]);
            const auto next = at + 1 < part.size() ? static_cast<unsigned char>(part[at + 1]) : 0;
            if (byte == '\n') {
                line.Put('\\');
                line.Put('n');
            } else if (byte == '\r') {
                line.Put('\\');
                line.Put('r');
            } else if (byte == '\t') {
                line.Put('\\');
                line.Put('t');
            } else if (byte < 0x20 || byte == 0x7F) {
                line.PutEscaped(byte, 2, 'x');
            } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
                // In UTF-8 these characters are 0xC2 followed by a byte equal to the code point,
                // as C2 9B for U+009B, so next is the code itself. The extra step skips that
                // second byte.
                line.PutEscaped(next, 4, 'u');
                ++at;
            } else {
                line.Put(static_cast<char>(byte));
            }
        }
    }
    line.Put('\n');
    line.Flush();
}

} // namespace batch
