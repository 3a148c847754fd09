#pragma once

#include <optional>

class QKeyEvent;

namespace controls {

// The one-byte character a key press types in an edit box, the classic way: printable ASCII
// as typed, Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl with a letter its control character
// (Ctrl+A 1 ... Ctrl+Z 26), Ctrl+Enter 10 and Ctrl+Backspace 127. Keys that type no character
// (arrows, Home, End, Delete, Insert, function keys, Ctrl with other keys) give none. A
// character outside ASCII gives 0x80, which stands for any byte of a multi-byte character.
std::optional<char> TypedCharacter(const QKeyEvent& event);

} // namespace controls
