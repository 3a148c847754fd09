#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace batch {

// Writes to a file descriptor through a large buffer. The first failed write ends all writing:
// later texts are dropped and Failed() stays true. A non-blocking descriptor that is full is
// waited for; that is no failure. Without memory for the buffer it has failed from the start,
// with ENOMEM.
class BufferedOutput {
public:
    explicit BufferedOutput(int descriptor);

    void Write(std::string_view text) {
        if (text.size() <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            WriteLarge(text);
        }
    }

    // Room for `size` bytes (at most the buffer's size) to be filled in place and then taken in
    // with Commit; what is buffered is written out first if the room is not there. nullptr
    // once a write has failed.
    char* Room(std::size_t size) {
        if (size > capacity_ - used_) {
            Flush();
        }
        return Failed() ? nullptr : buffer_.get() + used_;
    }
    // Takes in `count` bytes filled at Room().
    void Commit(std::size_t count) { used_ += count; }

    // Writes out what is buffered; false once any write has failed.
    bool Flush();

    bool Failed() const { return error_ != 0; }
    // The errno of the failed write.
    int Error() const { return error_; }

private:
    static constexpr std::size_t kSize = 256 * 1024;

    void WriteLarge(std::string_view text);
    void WriteAll(const char* data, std::size_t size);

    int descriptor_;
    struct Free {
        void operator()(char* block) const { std::free(block); }
    };
    std::unique_ptr<char[], Free> buffer_;
    std::size_t capacity_ = 0; // kSize, or 0 without a buffer
    std::size_t used_ = 0;
    int error_ = 0;
};

} // namespace batch
