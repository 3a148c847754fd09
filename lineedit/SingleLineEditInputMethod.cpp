// The edit control: input methods.
#include "lineedit/SingleLineEdit.h"

#include "lineedit/EditMargins.h"
#include "lineedit/TextBoundaries.h"

#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <algorithm>

namespace lineedit {

namespace {

// How much text around the caret an input method is shown of.
constexpr qsizetype kSurroundingText = 1024;

} // namespace

// ---- Input methods ---------------------------------------------------------------------

void SingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Turned away before anything is touched, so a read-only box keeps its text, selection and
    // composition.
    if (readOnly_) {
        event->ignore();
        return;
    }
    // Positions of selections are in the text the queries show, around the caret.
    const qsizetype windowStart = SurroundingStart();
    // Measured against the composition still in preedit_, so it must run before ReadComposition
    // overwrites that. An event that only repeats the same composed text is not input and does not
    // replace the selection.
    const bool gettingInput = !event->commitString().isEmpty() ||
                              event->preeditString() != preedit_.text ||
                              event->replacementLength() > 0;
    const bool selects = std::any_of(event->attributes().begin(), event->attributes().end(),
                                     [](const QInputMethodEvent::Attribute& attribute) {
                                         return attribute.type == QInputMethodEvent::Selection;
                                     });
    // Input replaces the selection: in one edit when it goes where the selection is.
    const bool replacesSelection = gettingInput && model_.HasSelection();
    const bool atSelection =
        replacesSelection && event->replacementStart() == 0 && event->replacementLength() == 0;
    // Text replaced, by the input method or where the selection is, is told as a removal and
    // an insertion, and the selection told with it.
    const bool replaces = event->replacementLength() > 0 || atSelection;
    Change(
        [&] {
            bool changed = false;
            if (atSelection) {
                changed = model_.Insert(event->commitString());
                return changed;
            }
            // Reached when the replacement lies away from the caret or removes text: the selection
            // goes first, as an edit of its own.
            if (replacesSelection && model_.RemoveSelection()) {
                TextChangedBy(model_.LastChange()); // told before the input that follows
                TextReplaced(model_.LastChange().position, model_.LastChange().removed, QString());
                changed = true;
            }
            // Read after the removal above, because replacementStart is added to the caret as it
            // now stands. With the caret at 10, a start of -3, a length of 3 and "xyz" committed,
            // positions 7 to 10 are replaced.
            const qsizetype cursor = model_.Cursor();
            qsizetype start = std::max<qsizetype>(0, cursor + event->replacementStart());
            if (event->replacementLength() > 0 || !event->commitString().isEmpty()) {
                // Replace stands left of the || so that it runs even when removing the selection
                // has already set changed.
                changed =
                    model_.Replace(start, event->replacementLength(), event->commitString()) ||
                    changed;
            } else if (event->replacementStart() != 0) {
                model_.MoveCursor(start, false);
            }
            for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
                if (attribute.type == QInputMethodEvent::Selection) {
                    // windowStart was taken before the edit, so these positions count from the
                    // window as it stood when the event came. With it at 3976, a start of 1000 and
                    // a length of 4 select 4976 to 4980.
                    const qsizetype start = windowStart + attribute.start;
                    model_.Select(start, start + attribute.length);
                }
            }
            return changed;
        },
        {.edited = gettingInput,
         .cursorFirst = !event->commitString().isEmpty() || selects,
         .selection =
             replaces ? ChangeRecord::SelectionTold::Always : ChangeRecord::SelectionTold::IfMoved,
         .textEvent = replaces ? ChangeRecord::TextTold::RemovalAndInsertion
                               : ChangeRecord::TextTold::Replacement});

    ReadComposition(*event);
    ++revision_; // the composed text is laid out with the run
    Relayout();
    update();
    updateMicroFocus();
    event->accept();
}

void SingleLineEdit::ReadComposition(const QInputMethodEvent& event) {
    preedit_.text = event.preeditString();
    // Without a Cursor attribute the caret stands at the end of the composed text and shows,
    // whatever the event before asked for.
    preedit_.cursor = static_cast<int>(preedit_.text.size());
    preedit_.formats.clear();
    hideCursor_ = false;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit_.cursor = attribute.start;
            // A Cursor attribute of length 0 asks for no caret, and paintEvent then draws none.
            hideCursor_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            // A value that holds no character format converts to an invalid one and is skipped.
            if (format.isValid()) {
                QTextLayout::FormatRange range;
                range.start = attribute.start;
                range.length = attribute.length;
                range.format = format;
                preedit_.formats.append(range);
            }
        }
    }
}

// inputMethodEvent and inputMethodQuery both measure from here and must go on doing so, or
// selections would land in the wrong place. With the caret at 5000, CharacterStart is given 3976;
// at 300 it is given 0 rather than -724.
qsizetype SingleLineEdit::SurroundingStart() const {
    return CharacterStart(model_.Text(),
                          std::max<qsizetype>(0, model_.Cursor() - kSurroundingText));
}

QVariant SingleLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype cursor = model_.Cursor();
    // The text around the caret stands for the whole text: a box may hold megabytes.
    const qsizetype windowStart = SurroundingStart();
    const qsizetype windowEnd = std::min(model_.Size(), cursor + kSurroundingText);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        return QVariant(static_cast<int>(cursor));
    case Qt::ImCursorPosition:
        // Counted from the same windowStart as the surrounding text and the anchor;
        // ImAbsolutePosition alone counts from the start of the text.
        return QVariant(static_cast<int>(cursor - windowStart));
    case Qt::ImSurroundingText:
        return model_.Text().mid(windowStart, windowEnd - windowStart);
    case Qt::ImCurrentSelection:
        // Past 2048 units the selection is answered as an empty string, which spares copying a
        // huge one.
        return model_.SelectionEnd() - model_.SelectionStart() <= 2 * kSurroundingText
                   ? model_.SelectedText()
                   : QString();
    case Qt::ImMaximumTextLength:
        return QVariant(); // no limit
    case Qt::ImAnchorPosition:
        // An anchor outside the window is given as its nearer edge: 100 becomes 0 when the window
        // starts at 3976.
        return QVariant(
            static_cast<int>(std::clamp(model_.Anchor(), windowStart, windowEnd) - windowStart));
    case Qt::ImReadOnly:
        return readOnly_;
    case Qt::ImTextBeforeCursor:
        return model_.Text().mid(windowStart, cursor - windowStart);
    case Qt::ImTextAfterCursor:
        return model_.Text().mid(cursor, windowEnd - cursor);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

} // namespace lineedit
