// The edit control: the mouse, and text dropped on it.
#include "lineedit/SingleLineEdit.h"

#include "lineedit/EditMargins.h"
#include "lineedit/TextBoundaries.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <algorithm>

namespace lineedit {

// ---- Mouse -----------------------------------------------------------------------------

bool SingleLineEdit::ForInputMethod(QMouseEvent* event) {
    if (preedit_.text.isEmpty()) {
        return false;
    }
    const qsizetype offset = run_.PreeditOffsetAt(event->position().toPoint().x() - LineRect().x());
    if (offset < 0) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, static_cast<int>(offset));
    }
    return true;
}

qsizetype SingleLineEdit::CommitComposition(qsizetype pos) {
    if (preedit_.text.isEmpty()) {
        return pos;
    }
    // The input method sends what it composed as committed text, before the mouse acts.
    const qsizetype caret = model_.Cursor();
    const qsizetype size = model_.Size();
    QGuiApplication::inputMethod()->commit();
    if (pos > caret) {
        pos = std::max(caret, pos + model_.Size() - size);
    }
    if (!preedit_.text.isEmpty()) {
        preedit_ = VisibleRun::Preedit();
        hideCursor_ = false;
        ++revision_; // the composed text is laid out with the run
        Relayout();
        update();
        updateMicroFocus();
    }
    return pos;
}

void SingleLineEdit::mousePressEvent(QMouseEvent* event) {
    if (ForInputMethod(event) || event->button() == Qt::RightButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const qsizetype pos = CommitComposition(cursorPositionAt(at));
    if (tripleClickTimer_.isActive() &&
        (at - tripleClickPos_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveTo(pos, event->modifiers().testFlag(Qt::ShiftModifier));
}

void SingleLineEdit::mouseMoveEvent(QMouseEvent* event) {
    // A drag from a press the input method took is the input method's too.
    if ((event->buttons() & Qt::LeftButton) && preedit_.text.isEmpty()) {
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
    if (ForInputMethod(event) || !clipboard->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        CopyTo(QClipboard::Selection); // the X primary selection holds what the mouse selected
    } else if (event->button() == Qt::MiddleButton && !readOnly_) {
        // The primary selection, pasted where the press put the caret, wherever the release.
        deselect();
        PasteFrom(QClipboard::Selection);
    }
}

void SingleLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const qsizetype onComposition =
        preedit_.text.isEmpty() ? -1 : run_.PreeditOffsetAt(at.x() - LineRect().x());
    const qsizetype caret = model_.Cursor();
    const qsizetype size = model_.Size();
    qsizetype pos = CommitComposition(cursorPositionAt(at));
    // On the composed text: the word in what it became; none when it became nothing.
    const qsizetype committed = model_.Size() - size;
    if (onComposition >= 0) {
        pos = committed > 0 ? std::clamp(caret + onComposition, caret, caret + committed) : -1;
    }
    if (pos >= 0) {
        const WordSpan word = WordAt(model_.Text(), pos);
        // To the word's start, then over it, as the toolkit's line edit tells it.
        MoveTo(word.start, false);
        MoveTo(word.end, true);
    }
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
