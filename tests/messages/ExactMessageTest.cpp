#include "messages/ExactMessage.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using namespace std::string_literals;

class WholeMessageError : public std::runtime_error, public messages::ExactMessage {
public:
    explicit WholeMessageError(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    std::string_view Message() const noexcept override { return message_; }

private:
    std::string message_;
};

// The message of an exception that keeps its whole message is read whole, NUL bytes and what
// follows them included, also through a reference to std::exception.
TEST(ExceptionMessage, IsTheWholeMessageOfAnExceptionThatKeepsIt) {
    const std::string message = "'12\0 34' is not a valid floating point value"s;
    const WholeMessageError error(message);
    const std::exception& e = error;
    EXPECT_EQ(messages::ExceptionMessage(e), message);
}

// Of any other exception it is what() says.
TEST(ExceptionMessage, IsWhatOfAnyOtherException) {
    const std::runtime_error error("Floating point overflow");
    EXPECT_EQ(messages::ExceptionMessage(error), "Floating point overflow");
}

} // namespace
