#include "ErrorMessage.h"

namespace forms {

std::string ErrorMessageText(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // In UTF-8 every byte of a multi-byte character is 0x80 or above, so the last byte alone
    // tells whether the last character's code lies above ".".
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

} // namespace forms
