// The edit control: the mouse, and text dropped on it.
#include "SingleLineEdit.h"

#include "EditMargins.h"
#include "TextBoundaries.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace lineedit {

// ---- Mouse -----------------------------------------------------------------------------

void SingleLineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (tripleClickTimer_.isActive() &&
        (at - tripleClickPos_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveTo(cursorPositionAt(at), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SingleLineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        // Above the box is the text's start, below it its end.
        const QPoint at = event->position().toPoint();
        const qsizetype pos = at.y() < 0           ? 0
                              : at.y() >= height() ? model_.Size()
                                                   : cursorPositionAt(at);
        MoveTo(pos, true);
    }
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        CopyTo(QClipboard::Selection); // the X primary selection holds what the mouse selected
    } else if (event->button() == Qt::MiddleButton && !readOnly_ &&
               rect().contains(event->position().toPoint())) {
        // The primary selection, pasted where the press put the caret.
        deselect();
        Paste(QClipboard::Selection);
    }
}

void SingleLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const WordSpan word = WordAt(model_.Text(), cursorPositionAt(at));
    // To the word's start, then over it, as the toolkit's line edit tells it.
    MoveTo(word.start, false);
    MoveTo(word.end, true);
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    tripleClickPos_ = at; // the release makes the word the primary selection
}

// ---- Drops -------------------------------------------------------------------------------

// Text dragged over the box from anywhere (another program too) goes where the caret shows.
void SingleLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void SingleLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    MoveTo(cursorPositionAt(event->position().toPoint()), false);
    cursorVisible_ = true;
    update();
    event->acceptProposedAction();
}

void SingleLineEdit::dragLeaveEvent(QDragLeaveEvent*) {
    cursorVisible_ = hasFocus();
    update();
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    if (readOnly_ || text.isNull()) {
        event->ignore();
        return;
    }
    MoveTo(cursorPositionAt(event->position().toPoint()), false);
    cursorVisible_ = hasFocus();
    event->acceptProposedAction();
    insert(text);
}

} // namespace lineedit
