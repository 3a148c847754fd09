// The edit control: keys and shortcuts.
#include "lineedit/SingleLineEdit.h"

#include "lineedit/TextBoundaries.h"

#include <QClipboard>
#include <QKeyEvent>

namespace lineedit {

namespace {

// Whether the desktop's keys are the Windows ones (Ctrl+Y redoes), where Left and Right move
// from the caret even when there is a selection.
bool WindowsKeys() {
    return QKeySequence::keyBindings(QKeySequence::Redo)
        .contains(QKeySequence(Qt::CTRL | Qt::Key_Y));
}

} // namespace

// ---- Keyboard --------------------------------------------------------------------------

bool SingleLineEdit::ProcessShortcut(QKeyEvent* event) {
    using K = QKeySequence;
    // The first match wins, and a matched key counts as handled even when a read-only box does
    // nothing with it. That keeps keyPressEvent from going on to treat it as typed text.
    if (event->matches(K::Undo)) {
        if (!readOnly_) {
            undo();
        }
    } else if (event->matches(K::Redo)) {
        if (!readOnly_) {
            redo();
        }
    } else if (event->matches(K::SelectAll)) {
        selectAll();
    } else if (event->matches(K::Copy)) {
        copy();
    } else if (event->matches(K::Paste)) {
        // Ctrl+Shift+Insert, where the desktop's keys have it, pastes the primary selection.
        const bool primary = event->key() == Qt::Key_Insert &&
                             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!readOnly_) {
            PasteFrom(primary ? QClipboard::Selection : QClipboard::Clipboard);
        }
    } else if (event->matches(K::Cut)) {
        cut();
    } else if (event->matches(K::MoveToStartOfLine) || event->matches(K::MoveToStartOfBlock)) {
        home(false);
    } else if (event->matches(K::MoveToEndOfLine) || event->matches(K::MoveToEndOfBlock)) {
        end(false);
    } else if (event->matches(K::SelectStartOfLine) || event->matches(K::SelectStartOfBlock)) {
        home(true);
    } else if (event->matches(K::SelectEndOfLine) || event->matches(K::SelectEndOfBlock)) {
        end(true);
    } else if (event->matches(K::MoveToNextChar) || event->matches(K::SelectNextChar) ||
               event->matches(K::MoveToPreviousChar) || event->matches(K::SelectPreviousChar)) {
        // Right moves to the right: backwards in a right-to-left text.
        const bool next = event->matches(K::MoveToNextChar) || event->matches(K::SelectNextChar);
        const bool mark =
            event->matches(K::SelectNextChar) || event->matches(K::SelectPreviousChar);
        // In left-to-right text Right gives next true and forward true; in right-to-left text the
        // same key gives true == false, so the caret goes backwards and still moves right on the
        // screen.
        const bool forward = next == (direction_.Direction() == Qt::LeftToRight);
        if (!mark && model_.HasSelection() && !WindowsKeys()) {
            // The selection collapses to its end on that side, as X11 desktops do it.
            MoveTo(forward ? model_.SelectionEnd() : model_.SelectionStart(), false);
        } else {
            // When marking, without a selection, or with the Windows keys, the move starts from
            // the caret itself.
            forward ? cursorForward(mark) : cursorBackward(mark);
        }
    } else if (event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord) ||
               event->matches(K::MoveToPreviousWord) || event->matches(K::SelectPreviousWord)) {
        const bool next = event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord);
        const bool mark =
            event->matches(K::SelectNextWord) || event->matches(K::SelectPreviousWord);
        // Mirrored for right-to-left text like the single-character moves, but without the
        // collapse to a selection's end.
        next == (direction_.Direction() == Qt::LeftToRight) ? cursorWordForward(mark)
                                                            : cursorWordBackward(mark);
    } else if (event->matches(K::Delete)) {
        if (!readOnly_) {
            Change([&] { return model_.Delete(); }, kEdit);
        }
    } else if (event->matches(K::DeleteEndOfWord)) {
        if (!readOnly_) {
            // Marking comes first, so that Delete has a selection to remove; one that was already
            // there is extended and goes with it. The marking is a step of its own, outside
            // Change.
            cursorWordForward(true);
            Change([&] { return model_.Delete(); }, kEdit);
        }
    } else if (event->matches(K::DeleteStartOfWord)) {
        if (!readOnly_) {
            cursorWordBackward(true);
            Change([&] { return model_.Delete(); }, kEdit);
        }
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        // Plain Backspace, also with Shift or from the keypad. With Ctrl, Alt or Meta held and no
        // match above, the key falls through to the return of false.
        if (!readOnly_) {
            Change([&] { return model_.Backspace(); }, kEdit);
        }
    } else {
        // Tells keyPressEvent that the key is still free to be typed or passed on.
        return false;
    }
    return true;
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (ProcessShortcut(event)) {
        CopyTo(QClipboard::Selection); // any selection made is the primary selection
        event->accept();
        return;
    }
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl with Alt does not count as control: some platforms report AltGr that way, and the
    // characters it types have to get through.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    // Only the first character is tested. Return, Tab and Escape carry control characters, which
    // are not printable, so they are not inserted.
    if (!readOnly_ && !control && !typed.isEmpty() && typed.front().isPrint()) {
        insert(typed);
        event->accept();
        return;
    }
    // An ignored key goes on to the parent widget, so a dialog can still act on Return or Escape.
    event->ignore();
}

bool SingleLineEdit::event(QEvent* event) {
    // ShortcutOverride comes before a shortcut is triggered; accepting it makes the key arrive at
    // keyPressEvent instead. Without this, a window's own shortcut on Ctrl+C or on a bare letter
    // would take the key from the box.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        using K = QKeySequence;
        // Moves by one character are not listed, so a shortcut that the window sets on those keys
        // still comes first.
        static const K::StandardKey used[] = {K::Copy,
                                              K::Paste,
                                              K::Cut,
                                              K::Redo,
                                              K::Undo,
                                              K::SelectAll,
                                              K::MoveToNextWord,
                                              K::MoveToPreviousWord,
                                              K::MoveToStartOfLine,
                                              K::MoveToEndOfLine,
                                              K::MoveToStartOfBlock,
                                              K::MoveToEndOfBlock,
                                              K::SelectNextWord,
                                              K::SelectPreviousWord,
                                              K::SelectStartOfLine,
                                              K::SelectEndOfLine,
                                              K::Delete,
                                              K::DeleteEndOfWord,
                                              K::DeleteStartOfWord};
        for (const K::StandardKey standard : used) {
            if (key->matches(standard)) {
                key->accept();
                return true;
            }
        }
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Shift is let through, as a capital is typed text too; keys held with Ctrl, Alt or Meta
        // stay with the window unless listed above.
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !key->text().isEmpty() && key->text().front().isPrint()) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace lineedit
