#pragma once

#include <string>

namespace forms {

// The text the error display shows for an exception's message: the message itself, with a
// full stop appended when it is not empty and its last character has a code above that of
// "." (0x2E). A message ending in a control character, a space or one of "!" to "." is kept
// as it is. The text is UTF-8; a multi-byte last character counts as one character above ".".
std::string ErrorMessageText(const std::string& message);

} // namespace forms
