#pragma once

#include <string>
#include <string_view>

namespace messages {

// What the error display puts after an exception's message: a full stop when the message is
// not empty and its last character has a code above that of "." (0x2E), nothing otherwise. A
// message ending in a control character, a space or one of "!" to "." is kept as it is. The
// text is UTF-8; a multi-byte last character counts as one character above ".".
std::string_view ClosingFullStop(std::string_view message);

// The text the error display shows for an exception's message: the message and its closing
// full stop.
std::string ErrorMessageText(std::string_view message);

} // namespace messages
