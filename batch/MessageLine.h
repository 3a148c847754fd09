#pragma once

#include <initializer_list>
#include <string_view>

namespace batch {

// Writes one message line to a descriptor (standard error): the parts one after the other,
// then a newline. Control characters in them (bytes below 0x20 and 0x7F, and the C1 controls
// U+0080 to U+009F in UTF-8) are written as escapes: \n, \r, \t, \x1b, \u009b. A text from
// outside that a message quotes thus keeps it one line and reaches a terminal as plain text.
// Nothing is allocated (running out of memory is told this way too); short lines go out in
// one write. When the descriptor fails there is nowhere to report it: the rest is dropped.
void WriteMessageLine(int descriptor, std::initializer_list<std::string_view> parts);

} // namespace batch
