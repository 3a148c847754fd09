#include "messages/ErrorMessage.h"

namespace messages {

std::string_view ClosingFullStop(std::string_view message) {
    if (message.empty()) {
        return {};
    }
    // In UTF-8 every byte of a multi-byte character is 0x80 or above, so the last byte alone
    // tells whether the last character's code lies above ".".
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? "." : "";
}

std::string ErrorMessageText(const std::string& message) {
    std::string text = message;
    text += ClosingFullStop(message);
    return text;
}

} // namespace messages
