// The edit control: its changes and what they tell, the caret and selection, and the edits.
#include "lineedit/SingleLineEdit.h"

#include "lineedit/EditMargins.h"
#include "lineedit/SingleLineEditAccessible.h"
#include "lineedit/TextBoundaries.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace lineedit {

// The accessible factory goes in first, so that it is there before assistive technology can ask
// for this box's interface.
SingleLineEdit::SingleLineEdit(QWidget* parent) : QWidget(parent) {
    InstallSingleLineEditAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Lets Qt merge waiting key presses into one event, so the text of one key event may hold
    // several characters.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setMouseTracking(true);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
}

// ---- Changes and what they tell --------------------------------------------------------

bool SingleLineEdit::SelectionMoved(const ChangeRecord& change) const {
    // Compares the caret and anchor saved before the operation with the model's present ones, so
    // it gives an answer only once the model has changed.
    const bool hadSelection = change.oldCursor != change.oldAnchor;
    switch (change.selection) {
    case ChangeRecord::SelectionTold::Always:
        return true;
    // Tells only of a selection that is gone: one that shrank or moved but is still there does not
    // count.
    case ChangeRecord::SelectionTold::IfEnded:
        return hadSelection && !model_.HasSelection();
    case ChangeRecord::SelectionTold::IfMoved:
        break;
    }
    // The ends are compared in order, not caret with caret: a selection from 2 to 5 whose caret
    // and anchor change places still starts at 2 and ends at 5, so nothing is told. A plain caret
    // move, with no selection before or after, is ruled out by the first line.
    return (hadSelection || model_.HasSelection()) &&
           (std::min(change.oldCursor, change.oldAnchor) != model_.SelectionStart() ||
            std::max(change.oldCursor, change.oldAnchor) != model_.SelectionEnd());
}

// Runs after the model has changed: it updates what is derived from the text, then the layout,
// then sends the signals. A null change.text means that the text stayed as it was, and then no
// text signal or text event goes out.
void SingleLineEdit::Announce(const ChangeRecord& change) {
    using TextTold = ChangeRecord::TextTold;
    // These are worked out before any signal goes out, so a slot that edits the box or moves its
    // caret does not alter which signals this change still sends.
    const qsizetype cursor = model_.Cursor();
    const LineEditModel::Change* text = change.text;
    const bool selectionMoved = SelectionMoved(change);
    const bool cursorMoved = cursor != change.oldCursor;
    if (text != nullptr) {
        TextChangedBy(*text);
        // When only one side holds text there is nothing to split, and the single event below
        // does. Replacing "ab" at 4 by "xyz" tells of a removal with the caret at 4, then of an
        // insertion with the caret where the model has it.
        if (change.textEvent == TextTold::RemovalAndInsertion && !text->removed.isEmpty() &&
            !text->inserted.isEmpty()) {
            // The removal leaves the caret where the text was removed, as the toolkit's line
            // edit tells it; the insertion then moves it on.
            TextReplaced(text->position, text->removed, QString(), text->position);
            TextReplaced(text->position, QString(), text->inserted);
        } else if (change.textEvent == TextTold::Replacement ||
                   change.textEvent == TextTold::RemovalAndInsertion) {
            TextReplaced(text->position, text->removed, text->inserted);
        }
    }
    // Comes before the signals, so that a slot asking for the caret's rectangle gets it from the
    // new layout.
    if (text != nullptr || cursorMoved || selectionMoved) {
        Relayout();
    }
    if (selectionMoved || cursorMoved) {
        // While text is being composed, the caret's visibility is left alone here. Otherwise the
        // style decides whether a caret shows beside a selection, and without a selection the
        // focus does.
        if (preedit_.text.isEmpty()) {
            QStyleOptionFrame option;
            initStyleOption(&option);
            SetCursorVisible(
                model_.HasSelection()
                    ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                    : hasFocus());
        }
    }
    RestartBlinking();
    update();
    if (text != nullptr || cursorMoved || selectionMoved) {
        // Makes the input method ask again for the caret's place and the text around it, so it has
        // to follow Relayout.
        updateMicroFocus();
    }
    // In the toolkit line edit's order: an undo, a redo or an input method's text moves the
    // caret first; other edits change the text first.
    if (change.cursorFirst && cursorMoved) {
        AnnounceCursor(change.oldCursor);
    }
    if (text != nullptr) {
        if (change.edited) {
            emit textEdited(model_.Text());
        }
        emit textChanged(model_.Text());
    }
    if (selectionMoved) {
        // An event is built only when assistive technology listens. The two -1 offsets tell it
        // that the selection has ended.
        if (QAccessible::isActive()) {
            const bool selected = model_.HasSelection();
            QAccessibleTextSelectionEvent event(
                this, selected ? static_cast<int>(model_.SelectionStart()) : -1,
                selected ? static_cast<int>(model_.SelectionEnd()) : -1);
            event.setCursorPosition(static_cast<int>(cursor));
            QAccessible::updateAccessibility(&event);
        }
        emit selectionChanged();
    }
    if (!change.cursorFirst && cursorMoved) {
        AnnounceCursor(change.oldCursor);
    }
    // This event comes last of all; setText uses it. The change setText passes is its own local
    // one, so an edit made by a slot in the meantime cannot overwrite the strings read here.
    if (text != nullptr && change.textEvent == TextTold::AfterSignals) {
        TextReplaced(text->position, text->removed, text->inserted);
    }
}

// The model already holds the new text, so the inserted part can be read there and its length is
// enough. The removed characters exist only in the change. Replacing "ab" at 3 by "xyz" reaches
// the run as position 3, 2 removed, 3 inserted.
void SingleLineEdit::TextChangedBy(const LineEditModel::Change& change) {
    ++revision_;
    direction_.Changed(model_.Text(), change.position, change.removed, change.inserted.size());
    run_.TextChanged(change.position, change.removed.size(), change.inserted.size());
}

void SingleLineEdit::AnnounceCursor(qsizetype oldCursor) {
    const qsizetype cursor = model_.Cursor();
    emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(cursor));
    // With a selection, the selection's event tells of the caret as well.
    if (!model_.HasSelection() && QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, static_cast<int>(cursor));
        QAccessible::updateAccessibility(&moved);
    }
}

// An empty side decides the kind of event. A caret is passed in only to tell of a state between
// two events, which the model no longer shows; with the default -1 the model's own caret is used.
void SingleLineEdit::TextReplaced(qsizetype position, const QString& removed,
                                  const QString& inserted, qsizetype caret) {
    if (!QAccessible::isActive()) {
        return;
    }
    const int at = static_cast<int>(position);
    const int cursor = static_cast<int>(caret >= 0 ? caret : model_.Cursor());
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, at, inserted);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, at, removed);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, at, removed, inserted);
        event.setCursorPosition(cursor);
        QAccessible::updateAccessibility(&event);
    }
}

// Goes round Change, because the model's SetText reports no change: the old text, caret and anchor
// are saved here before it discards them. Setting an equal text still moves the caret to the end,
// so "abc" set again with the caret at 1 sends cursorPositionChanged(1, 3) but no textChanged.
void SingleLineEdit::setText(const QString& text) {
    LineEditModel::Change replaced{0, model_.Text(), text};
    ChangeRecord change{.text = replaced.removed != text ? &replaced : nullptr,
                        .oldCursor = model_.Cursor(),
                        .oldAnchor = model_.Anchor(),
                        .textEvent = ChangeRecord::TextTold::AfterSignals};
    model_.SetText(text);
    Announce(change);
}

// ---- Caret and selection -------------------------------------------------------------

void SingleLineEdit::MoveTo(qsizetype pos, bool mark) {
    // The operation returns false because a caret move never changes the text. With mark,
    // selectionChanged goes out even when the caret could not move, as when extending at the end
    // of the text; without it, only when a selection's ends changed.
    Change(
        [&] {
            model_.MoveCursor(pos, mark);
            return false;
        },
        {.selection =
             mark ? ChangeRecord::SelectionTold::Always : ChangeRecord::SelectionTold::IfMoved});
}

// Unlike the start given to setSelection, a position outside the text is not refused: the model
// clamps it, so 99 in "abc" becomes 3.
void SingleLineEdit::setCursorPosition(int pos) {
    MoveTo(pos, false);
}

// Without a selection the model's start is simply the caret, so -1 is needed to tell the two cases
// apart.
int SingleLineEdit::selectionStart() const {
    return model_.HasSelection() ? static_cast<int>(model_.SelectionStart()) : -1;
}

int SingleLineEdit::selectionEnd() const {
    return model_.HasSelection() ? static_cast<int>(model_.SelectionEnd()) : -1;
}

void SingleLineEdit::setSelection(int start, int length) {
    if (start < 0 || start > model_.Size()) {
        // As the toolkit's line edit warns of it: a call with a start outside the text is a
        // fault of the caller's, and changes nothing.
        qWarning("SingleLineEdit::setSelection: Invalid start position (%d)", start);
        return;
    }
    // start becomes the anchor and the other end the caret, so a negative length puts the caret in
    // front. In a text of 10 characters, start 4 with length -6 selects 0 to 4, and with length 20
    // selects 4 to 10. The sum is made in qsizetype, so that where this is wider than int a huge
    // length cannot overflow.
    Change([&] {
        if (length >= 0) {
            model_.Select(start, std::min<qsizetype>(qsizetype{start} + length, model_.Size()));
        } else {
            model_.Select(start, std::max<qsizetype>(qsizetype{start} + length, 0));
        }
        return false;
    });
}

void SingleLineEdit::selectAll() {
    Change([&] {
        model_.SelectAll();
        return false;
    });
}

void SingleLineEdit::deselect() {
    Change([&] {
        model_.Deselect();
        return false;
    });
}

// Asks for the next boundary instead of adding 1, which could stop the caret inside a surrogate
// pair.
void SingleLineEdit::cursorForward(bool mark) {
    MoveTo(NextCharacterPosition(model_.Text(), model_.Cursor()), mark);
}

void SingleLineEdit::cursorBackward(bool mark) {
    MoveTo(PreviousCharacterPosition(model_.Text(), model_.Cursor()), mark);
}

void SingleLineEdit::cursorWordForward(bool mark) {
    MoveTo(NextWordPosition(model_.Text(), model_.Cursor()), mark);
}

void SingleLineEdit::cursorWordBackward(bool mark) {
    MoveTo(PreviousWordPosition(model_.Text(), model_.Cursor()), mark);
}

void SingleLineEdit::home(bool mark) {
    MoveTo(0, mark);
}

void SingleLineEdit::end(bool mark) {
    MoveTo(model_.Size(), mark);
}

// ---- Edits ------------------------------------------------------------------------------

void SingleLineEdit::insert(const QString& text) {
    // The bool returned decides whether Change reads the model's LastChange, which is valid only
    // after true. An edit must therefore hand on the model's own answer.
    Change([&] { return model_.Insert(text); }, kInsertion);
}

// Assistive technology's edits arrive here without passing the checks of the keys or the menu, so
// the read-only test is made here. A start equal to the size is allowed and appends: in "abc", 3
// is accepted and 4 changes nothing.
void SingleLineEdit::replace(int start, int length, const QString& text) {
    if (readOnly_ || start < 0 || length < 0 || start > model_.Size()) {
        return;
    }
    Change([&] { return model_.Replace(start, length, text); }, kEdit);
}

void SingleLineEdit::backspace() {
    Change([&] { return model_.Backspace(); }, kEdit);
}

void SingleLineEdit::del() {
    Change([&] { return model_.Delete(); }, kEdit);
}

void SingleLineEdit::clear() {
    // Selecting and removing are one operation, so listeners hear of one change and not of the
    // selection in between. Separate ends the step; without it, text typed next would join the
    // removal, and one undo would take back both.
    Change([&] {
        model_.SelectAll();
        const bool changed = model_.RemoveSelection();
        model_.Separate();
        return changed;
    });
}

void SingleLineEdit::undo() {
    // A step may cover several records. LastChange then spans them all, so one round of signals
    // tells of the whole step.
    Change([&] { return model_.Undo(); }, kUndoStep);
}

void SingleLineEdit::redo() {
    Change([&] { return model_.Redo(); }, kUndoStep);
}

void SingleLineEdit::copy() const {
    CopyTo(QClipboard::Clipboard);
}

void SingleLineEdit::CopyTo(QClipboard::Mode mode) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With nothing selected the clipboard keeps what it had. The primary selection is written only
    // on platforms that have one.
    if (model_.HasSelection() &&
        (mode == QClipboard::Clipboard || clipboard->supportsSelection())) {
        clipboard->setText(model_.SelectedText(), mode);
    }
}

void SingleLineEdit::cut() {
    if (readOnly_ || !model_.HasSelection()) {
        return;
    }
    // The copy has to come first, since it reads the selected text from the model.
    copy();
    Change([&] { return model_.RemoveSelection(); }, kEdit);
}

void SingleLineEdit::paste() {
    PasteFrom(QClipboard::Clipboard);
}

void SingleLineEdit::PasteFrom(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard matters only over a selection, which the paste then replaces by nothing.
    if (pasted.isEmpty() && !model_.HasSelection()) {
        return;
    }
    Change([&] { return model_.Paste(pasted); }, kInsertion);
}

void SingleLineEdit::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) {
        return;
    }
    // Set before the event goes out, because sendEvent runs the handlers at once and they should
    // find the new state.
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    QEvent changed(QEvent::ReadOnlyChange);
    QCoreApplication::sendEvent(this, &changed);
    SetBlinking(blinkEnabled_);
}

} // namespace lineedit
