#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace batch {

// Lines of a file descriptor, read in large blocks into one buffer that grows only for a line
// longer than it. A line ends at "\n", which is not part of it; the last line may lack one.
// A non-blocking descriptor with nothing to read yet is waited for, as a blocking one would be.
// Nothing here raises an exception: without memory for the first buffer the first Next fails
// with ENOMEM, and a line longer than the memory can hold ends the reading with TooLong.
class LineInput {
public:
    enum class Result {
        Line,    // a line was read
        End,     // the input ended
        Failed,  // a read failed, or there was no memory for the first buffer; Error() tells why
        TooLong, // the buffer could not grow to hold the line
        Stopped, // beforeWaiting asked to stop
    };

    // `beforeWaiting` is called when the next read would wait for the input (nothing more is
    // buffered and the input has not ended); returning false stops the reading.
    LineInput(int descriptor, std::function<bool()> beforeWaiting);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // The next line; it stays valid until the next call.
    Result Next(std::string_view& line);

    // The errno of the failed read.
    int Error() const { return error_; }

private:
    // Reads more input; false, with the reason in `failure`, when that fails, is stopped or
    // finds no room.
    bool Fill(Result& failure);
    bool WouldWait() const;

    int descriptor_;
    std::function<bool()> beforeWaiting_;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0; // the start of the line not handed out yet
    std::size_t scan_ = 0;  // where the search for its "\n" goes on
    std::size_t end_ = 0;   // the end of the bytes read
    bool atEnd_ = false;
    int error_ = 0;
};

} // namespace batch
