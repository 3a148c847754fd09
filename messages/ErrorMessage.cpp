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

std::string ErrorMessageText(std::string_view message) {
    const std::string_view fullStop = ClosingFullStop(message);
    std::string text;
    text.reserve(message.size() + fullStop.size());
    text.append(message).append(fullStop);
    return text;
}

} // namespace messages
