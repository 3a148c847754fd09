/*
 * Presents the edit control to assistive technology as editable plain text with at most one
 * selection, which has index 0. Nothing is cached: answers are read from the widget when asked
 * for, and changes go through its public methods, so its signals and events follow as for any
 * other caller. Deleting, inserting and replacing a range all meet in the widget's replace, which
 * does nothing in a read-only box. The factory at the end has to be installed before an interface
 * is asked for, which the control's constructor sees to.
 */
#include "lineedit/SingleLineEditAccessible.h"

#include "lineedit/SingleLineEdit.h"
#include "platform/AccessibleFactory.h"

namespace lineedit {

SingleLineEditAccessible::SingleLineEditAccessible(SingleLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Objects connected to this signal are reported as controlled by the box.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
}

SingleLineEdit* SingleLineEditAccessible::Edit() const {
    return static_cast<SingleLineEdit*>(widget());
}

QString SingleLineEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Edit()->text();
    }
    return QAccessibleWidget::text(t);
}

void SingleLineEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Replaces the whole text and so clears the undo history, unlike the range edits below, which
    // can be undone.
    Edit()->setText(text);
}

QAccessible::State SingleLineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

// Each cast yields the address of that base within the object. As the result is a void pointer,
// the caller cannot adjust it, and a bare this could point to the wrong base.
void* SingleLineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

// The box has a single selection, so adding one replaces the one there was.
void SingleLineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

QString SingleLineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset; // plain text: no attributes
    return QString();
}

int SingleLineEditAccessible::cursorPosition() const {
    return Edit()->cursorPosition();
}

QRect SingleLineEditAccessible::characterRect(int offset) const {
    const QRect rect = Edit()->characterRect(offset);
    // An empty rectangle means that the character does not show; it is returned unmapped, so that
    // it gets no place on the screen.
    return rect.isNull() ? rect : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
}

int SingleLineEditAccessible::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

int SingleLineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void SingleLineEditAccessible::selection(int selectionIndex, int* startOffset,
                                         int* endOffset) const {
    // As the toolkit's line edit tells it: -1 for both when nothing is selected.
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) {
        return;
    }
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->hasSelectedText() ? Edit()->selectionEnd() : -1;
}

QString SingleLineEditAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return QString();
    }
    // endOffset is exclusive, so 1 to 3 of "abcd" gives "bc"; an end beyond the text is cut off
    // there.
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

void SingleLineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void SingleLineEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

void SingleLineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // A range given backwards stays so: 5 to 2 becomes length -3, with the anchor at 5 and the
        // caret at 2.
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int SingleLineEditAccessible::characterCount() const {
    return static_cast<int>(Edit()->textLength());
}

void SingleLineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Each caret move scrolls its position into view. The start goes last, so it is sure to show,
    // and the caret stays there with no selection.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

// Edits from assistive technology are edits as typed ones are: undone step by step, the caret
// after them, nothing in a read-only box.
void SingleLineEditAccessible::deleteText(int startOffset, int endOffset) {
    // Offsets 2 to 5 become start 2 and length 3. A reversed range gives a negative length, which
    // replace refuses.
    Edit()->replace(startOffset, endOffset - startOffset, QString());
}

void SingleLineEditAccessible::insertText(int offset, const QString& text) {
    Edit()->replace(offset, 0, text);
}

void SingleLineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    Edit()->replace(startOffset, endOffset - startOffset, text);
}

namespace {
// A plain function, so that it can be passed as a template argument below.
QAccessibleInterface* MakeSingleLineEditAccessible(SingleLineEdit* edit) {
    return new SingleLineEditAccessible(edit);
}
} // namespace

void InstallSingleLineEditAccessible() {
    platform::InstallAccessibleFactory<SingleLineEdit, MakeSingleLineEditAccessible>();
}

} // namespace lineedit
