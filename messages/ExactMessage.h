#pragma once

#include <exception>
#include <string_view>

namespace messages {

// An exception whose message may hold NUL bytes, as a message quoting the user's text does
// (every byte of it). what() is a C string and ends at the first NUL byte; Message() gives
// the whole message. An exception of this kind derives from std::exception and from this.
class ExactMessage {
public:
    virtual std::string_view Message() const noexcept = 0;

protected:
    ExactMessage() = default;
    ExactMessage(const ExactMessage&) = default;
    ExactMessage& operator=(const ExactMessage&) = default;
    ~ExactMessage() = default;
};

// What an exception says, every byte of it: Message() of an ExactMessage, what() of any
// other exception.
std::string_view ExceptionMessage(const std::exception& e);

} // namespace messages
