#include "TEdit.h"

#include "TypedCharacter.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace forms {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier && !(event->modifiers() & Qt::ControlModifier)) {
        event->accept(); // Alt with a key types nothing
        return;
    }
    const std::optional<char> typed = TypedCharacter(*event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    char key = *typed;
    onKeyPress_(this, key);
    if (key == '\b') {
        backspace();
    } else if (key >= 0x20 && key < 0x7f) {
        insert(QString(QLatin1Char(key)));
    }
    // Anything else, 0 included, types nothing.
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason &&
        (QGuiApplication::mouseButtons() & Qt::RightButton)) {
        selectAll();
    }
}

} // namespace forms
