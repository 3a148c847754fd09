#include "TEdit.h"

#include "TypedCharacter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <limits>

namespace forms {

namespace {

// A paste longer than this replaces the text in one step: the box's undo history would
// otherwise keep one entry for each character pasted.
constexpr qsizetype longPaste = 65536;

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // A box holds whatever is typed or pasted, however long; the toolkit's default limit
    // would cut a long paste without a word.
    setMaxLength(std::numeric_limits<int>::max());
}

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
        QLineEdit::keyPressEvent(&moved);
        event->setAccepted(moved.isAccepted());
        return;
    }
    const std::optional<char> typed = TypedCharacter(*event);
    if (!typed) {
        if (event->matches(QKeySequence::Paste)) { // Shift+Insert
            event->accept();
            Paste(QClipboard::Clipboard);
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    char key = *typed;
    onKeyPress_(this, key);
    TypeCharacter(key);
}

void TEdit::TypeCharacter(char key) {
    // What a classic edit box does with each character it is given.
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
        Paste(QClipboard::Clipboard);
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
        if (key >= 0x20 && key < 0x7f) {
            insert(QString(QLatin1Char(key)));
        }
        // Other characters, 0 included, type nothing.
        break;
    }
}

void TEdit::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.size() <= longPaste) {
        insert(pasted);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    QString whole = text();
    whole.replace(start, replaced, pasted);
    setText(whole);
    setCursorPosition(start + static_cast<int>(pasted.size()));
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The standard menu, its Paste going the same way as Shift+Insert.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        // The primary selection, pasted where the caret is, as the toolkit does it.
        event->accept();
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::Loaded() {
    // The box's height follows its font: the text height and room for the frame.
    resize(width(), fontMetrics().height() + 8);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason &&
        (QGuiApplication::mouseButtons() & Qt::RightButton)) {
        selectAll();
    }
}

} // namespace forms
