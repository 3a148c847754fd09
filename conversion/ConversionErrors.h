#pragma once

#include "messages/ExactMessage.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace conversion {

// The message of a text that is not a number: "'%s' is not a valid floating point value", %s
// being the whole text, every byte of it. Appended to `message`.
void AppendNotANumberMessage(std::string_view text, std::string& message);

// The message of a value too large for a double.
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// A text that is not a number. The message quotes the whole text unchanged, NUL bytes
// included: Message() gives all of it, what() the part before the first NUL byte. Copies
// share the one message, however long the text.
class EConvertError : public std::exception, public messages::ExactMessage {
public:
    explicit EConvertError(std::string_view text);

    const char* what() const noexcept override;
    std::string_view Message() const noexcept override;

private:
    std::shared_ptr<const std::string> message_;
};

// A value too large for a double.
class EOverflow : public std::overflow_error {
public:
    EOverflow();
};

} // namespace conversion
