/*
 * Builds the not-a-number message once, when the exception is constructed, and keeps it immutable
 * behind a shared pointer, so copying the exception allocates nothing.
 */
#include "conversion/ConversionErrors.h"

namespace conversion {

namespace {
std::string NotANumberMessage(std::string_view text) {
    std::string message;
    AppendNotANumberMessage(text, message);
    return message;
}
} // namespace

void AppendNotANumberMessage(std::string_view text, std::string& message) {
    constexpr std::string_view kOpening = "'";
    constexpr std::string_view kClosing = "' is not a valid floating point value";
    // Grows at most once: "abc" adds 1 + 3 + 37 = 41 bytes. The text must not view the message
    // itself, whose storage may move here.
    message.reserve(message.size() + kOpening.size() + text.size() + kClosing.size());
    message.append(kOpening).append(text).append(kClosing);
}

EConvertError::EConvertError(std::string_view text)
    : message_(std::make_shared<const std::string>(NotANumberMessage(text))) {}

const char* EConvertError::what() const noexcept {
    return message_->c_str();
}

std::string_view EConvertError::Message() const noexcept {
    return *message_;
}

EOverflow::EOverflow() : std::overflow_error(std::string(kOverflowMessage)) {}

} // namespace conversion
