/*
 * Turns a key press into one byte by a fixed order of tests: Alt gives nothing, Ctrl is decided by
 * the key code alone, then the editing keys by their code, and whatever is left by the event's
 * text.
 */
#include "controls/TypedCharacter.h"

#include <QKeyEvent>

namespace controls {

std::optional<char> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (alt) {
        return std::nullopt;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return static_cast<char>(key - Qt::Key_A + 1);
        }
        switch (key) {
        case Qt::Key_BracketLeft:
            return '\x1b';
        case Qt::Key_Backslash:
            return '\x1c';
        case Qt::Key_BracketRight:
            return '\x1d';
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\n';
        case Qt::Key_Backspace:
            return '\x7f';
        default:
            return std::nullopt;
        }
    }
    // Decided before the text is looked at, since the printable test below would drop these
    // control characters.
    switch (key) {
    case Qt::Key_Backspace:
        return '\b';
    case Qt::Key_Tab:
        return '\t';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Escape:
        return '\x1b';
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text[0].isPrint()) {
        return std::nullopt;
    }
    const char16_t c = text[0].unicode();
    // Only the first UTF-16 unit counts: "a" stays 0x61, "é" (0xE9) becomes 0x80.
    return c < 0x80 ? static_cast<char>(c) : '\x80';
}

} // namespace controls
