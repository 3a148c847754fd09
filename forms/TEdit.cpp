#include "TEdit.h"

#include <QKeyEvent>

namespace forms {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 0x80 && onKeyPress_.IsBound()) {
        char key = static_cast<char>(text[0].unicode());
        onKeyPress_(this, key);
        if (key == 0) {
            event->accept();
            return;
        }
        if (key != static_cast<char>(text[0].unicode())) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(),
                              QString(QLatin1Char(key)));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace forms
