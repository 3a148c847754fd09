#include "controls/TEdit.h"

#include "controls/TypedCharacter.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace controls {

TEdit::TEdit(QWidget* parent) : lineedit::SingleLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier && !(event->modifiers() & Qt::ControlModifier)) {
        event->accept(); // Alt with a key types nothing
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // As in a classic single-line edit box, Up moves the caret like Left and Down like
        // Right, Shift extending the selection and Ctrl moving by word.
        QKeyEvent moved(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                        event->modifiers(), QString(), event->isAutoRepeat(),
                        static_cast<quint16>(event->count()));
        lineedit::SingleLineEdit::keyPressEvent(&moved);
        event->setAccepted(moved.isAccepted());
        return;
    }
    const std::optional<char> typed = TypedCharacter(*event);
    if (!typed) {
        // Keys that type nothing edit as in any edit box; Shift+Insert pastes unfiltered.
        lineedit::SingleLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    char key = *typed;
    onKeyPress_(this, key);
    TypeCharacter(key);
}

void TEdit::TypeCharacter(char key) {
    // What a classic edit box does with each character it is given; a read-only box only
    // selects and copies (the edit control's own calls edit whatever its state).
    const bool edits =
        key == '\b' || key == '\x16' || key == '\x18' || key == '\x1a' || key == '\x7f';
    if (edits && isReadOnly()) {
        return;
    }
    switch (key) {
    case '\b':
        backspace();
        break;
    case '\x01': // Ctrl+A
        selectAll();
        break;
    case '\x03': // Ctrl+C
        copy();
        break;
    case '\x16': // Ctrl+V
        paste();
        break;
    case '\x18': // Ctrl+X
        cut();
        break;
    case '\x1a': // Ctrl+Z
        undo();
        break;
    case '\x7f': // Ctrl+Backspace: the word before the caret
        cursorWordBackward(true);
        del();
        break;
    default:
        if (key >= 0x20 && key < 0x7f && !isReadOnly()) {
            insert(QString(QLatin1Char(key)));
        }
        // Other characters, 0 included, type nothing.
        break;
    }
}

void TEdit::Loaded() {
    // The box's height follows its font: the text height and room for the frame.
    resize(width(), fontMetrics().height() + 8);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    lineedit::SingleLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason &&
        (QGuiApplication::mouseButtons() & Qt::RightButton)) {
        selectAll();
    }
}

} // namespace controls
