/*
 * Edits a line of text with a caret and an anchor, and keeps the edits as records that can be
 * undone and redone. Insertions, pastes and deletions go through Edit, which joins the change to
 * the last record or adds a record, applies it and trims the history. The records before done_ are
 * those Undo can take back; those from done_ on wait for Redo until the next edit drops them. A
 * step is a run of records that begins at one marked startsStep. Edit, Undo and Redo leave the
 * change they made in last_ as one replacement.
 */
#include "lineedit/LineEditModel.h"

#include "lineedit/TextBoundaries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lineedit {

// Gives null when both positions are in range. The end of the text is a valid position, so a text
// of 3 units allows 0 to 3.
const char* BrokenInvariant(QStringView text, qsizetype cursor, qsizetype anchor) {
    if (cursor < 0 || cursor > text.size()) {
        return "the caret is outside the text";
    }
    if (anchor < 0 || anchor > text.size()) {
        return "the selection reaches outside the text";
    }
    return nullptr;
}

#ifdef QUINDREL_CHECK_PRECONDITIONS
void LineEditModel::CheckInvariants() const {
    if (const char* broken = BrokenInvariant(text_, cursor_, anchor_)) {
        std::fprintf(stderr, "lineedit: the edit model is broken: %s\n", broken);
        std::abort();
    }
}
#endif

QString LineEditModel::SelectedText() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Setting the text is not an edit that can be undone: the history goes, because its positions
// refer to the old text.
void LineEditModel::SetText(const QString& text) {
    text_ = text;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    olderLength_ = 0;
    separated_ = false;
    CheckInvariants();
}

void LineEditModel::MoveCursor(qsizetype pos, bool keepAnchor) {
    pos = std::clamp<qsizetype>(pos, 0, text_.size());
    // Compared after clamping, so a move past the end by a caret already there does not end the
    // step.
    if (pos != cursor_) {
        separated_ = true; // a caret that moves ends a step
    }
    cursor_ = pos;
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
    CheckInvariants();
}

void LineEditModel::Select(qsizetype anchor, qsizetype cursor) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    cursor = std::clamp<qsizetype>(cursor, 0, text_.size());
    if (cursor != cursor_) {
        separated_ = true;
    }
    cursor_ = cursor;
    CheckInvariants();
}

void LineEditModel::SelectAll() {
    Select(0, text_.size());
}

void LineEditModel::Deselect() {
    anchor_ = cursor_;
    CheckInvariants();
}

bool LineEditModel::Insert(const QString& text) {
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, Kind::Insertion,
                HasSelection());
}

bool LineEditModel::Type(const QString& text) {
    return Insert(text);
}

bool LineEditModel::Paste(const QString& text) {
    const bool changed = Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text,
                              Kind::Paste, HasSelection());
    // Set after Edit, which clears the flag.
    separated_ = true; // what follows a paste is a step of its own
    return changed;
}

bool LineEditModel::Replace(qsizetype position, qsizetype length, const QString& text) {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    // The length is limited by what follows the clamped position: in a text of 5, position 3 and
    // length 10 replace 2 units.
    length = std::clamp<qsizetype>(length, 0, text_.size() - position);
    return Edit(position, length, text, Kind::Insertion, length > 0);
}

bool LineEditModel::Delete() {
    if (HasSelection()) {
        return RemoveSelection();
    }
    const qsizetype next = NextCharacterPosition(text_, cursor_);
    return Edit(cursor_, next - cursor_, QString(), Kind::Delete, false);
}

bool LineEditModel::Backspace() {
    if (HasSelection()) {
        return RemoveSelection();
    }
    // Backspace takes back one code point (a combining mark alone), as edit boxes do; a
    // surrogate pair goes whole.
    qsizetype previous = cursor_ - 1;
    // With the caret at 2 behind a surrogate pair, previous goes from 1 to 0 and both halves are
    // removed. Testing previous > 0 first keeps the look at the unit before it inside the text.
    if (previous > 0 && text_[previous].isLowSurrogate() && text_[previous - 1].isHighSurrogate()) {
        --previous;
    }
    // The caret was at the start, so there is nothing to take.
    if (previous < 0) {
        return false;
    }
    return Edit(previous, cursor_ - previous, QString(), Kind::Backspace, false);
}

bool LineEditModel::RemoveSelection() {
    if (!HasSelection()) {
        return false;
    }
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), QString(), Kind::Removal,
                true);
}

bool LineEditModel::StartsStep(Kind kind, bool replaces) const {
    if (done_ == 0 || separated_ || replaces || kind == Kind::Paste) {
        return true;
    }
    const Record& last = history_[done_ - 1];
    if (last.kind == Kind::Paste) {
        return true;
    }
    // Typing that turns into Backspaces or Deletes, or back, starts a step; the removal of a
    // selection goes with whatever follows it.
    const Kind lastKind =
        last.kind == Kind::Insertion && last.change.inserted.isEmpty() ? Kind::Removal : last.kind;
    return lastKind != Kind::Removal && lastKind != kind;
}

// Asks whether the change can be merged into the last record. A change that cannot may still
// belong to the same step, as a record of its own.
bool LineEditModel::Joins(qsizetype position, qsizetype length, const QString& text,
                          Kind kind) const {
    if (history_.empty() || history_.back().kind != kind) {
        return false;
    }
    const Change& last = history_.back().change;
    switch (kind) {
    case Kind::Insertion: // more characters right after the last ones
        return length == 0 && last.position + last.inserted.size() == position;
    case Kind::Backspace: // the characters just before the last ones taken
        return text.isEmpty() && last.inserted.isEmpty() && position + length == last.position;
    case Kind::Delete: // the characters now where the last ones were
        return text.isEmpty() && last.inserted.isEmpty() && position == last.position;
    case Kind::Removal:
    case Kind::Paste:
        break;
    }
    return false;
}

// All edits end here. The order matters: the removed text and the old caret and anchor must be
// recorded before Apply and the caret's move overwrite them.
bool LineEditModel::Edit(qsizetype position, qsizetype length, const QString& text, Kind kind,
                         bool replaces) {
    if (length == 0 && text.isEmpty()) {
        Deselect();
        return false;
    }
    const bool startsStep = StartsStep(kind, replaces);
    DropRedo(); // an edit drops what could have been redone
    last_ = {position, text_.mid(position, length), text};
    if (!startsStep && Joins(position, length, text, kind)) {
        Change& joined = history_.back().change;
        if (kind == Kind::Insertion) {
            joined.inserted += text;
        } else if (kind == Kind::Backspace) {
            // Backspace takes text from right to left: after "c" then "b" from "abc", the record
            // holds "bc" at position 1.
            joined.removed.prepend(last_.removed);
            joined.position = position;
        } else {
            joined.removed += last_.removed;
        }
    } else {
        if (!history_.empty()) {
            // olderLength_ sums all records but the last, so the last one is added only when
            // another is about to follow it.
            olderLength_ += Length(history_.back());
        }
        history_.push_back({last_, cursor_, anchor_, kind, startsStep});
    }
    done_ = history_.size();
    Apply(position, length, text);
    cursor_ = anchor_ = position + text.size();
    separated_ = false;
    DropOldest();
    CheckInvariants();
    return true;
}

qsizetype LineEditModel::HistoryLength() const {
    // The last record is measured anew each time, since joined edits make it grow.
    return history_.empty() ? 0 : olderLength_ + Length(history_.back());
}

void LineEditModel::DropRedo() {
    if (done_ == history_.size()) {
        return;
    }
    // The record that becomes the last no longer counts among the older ones.
    for (std::size_t i = done_ == 0 ? 0 : done_ - 1; i + 1 < history_.size(); ++i) {
        olderLength_ -= Length(history_[i]);
    }
    history_.resize(done_);
}

void LineEditModel::DropOldest() {
    const qsizetype bound = kHistoryFactor * text_.size() + kHistoryExtra;
    std::size_t dropped = 0;
    // The newest record stays even if it alone exceeds the bound, so the latest edit can be
    // undone.
    while (history_.size() - dropped > 1 && HistoryLength() > bound) {
        olderLength_ -= Length(history_[dropped]);
        ++dropped;
    }
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
    done_ -= dropped;
    if (!history_.empty()) {
        history_.front().startsStep = true; // what is left of a step is undone as one
    }
}

void LineEditModel::Apply(qsizetype position, qsizetype length, const QString& text) {
    if (position == 0 && length == text_.size()) {
        text_ = text; // shares the new text instead of copying it
    } else {
        text_.replace(position, length, text);
    }
}

void LineEditModel::ApplyStep(std::size_t from, std::size_t to, bool undo) {
    const auto apply = [this, undo](const Change& change) {
        Apply(change.position, (undo ? change.inserted : change.removed).size(),
              undo ? change.removed : change.inserted);
    };
    // A single record already is the whole change; undoing it swaps the removed and inserted
    // texts.
    if (to - from == 1) {
        const Change& change = history_[from].change;
        last_ = undo ? Change{change.position, change.inserted, change.removed} : change;
        apply(change);
        return;
    }
    // The span the records change together: [first, end) of the text after them, which held
    // the same characters before them but for growth.
    const QString before = text_;
    qsizetype first = text_.size();
    qsizetype end = 0;
    for (std::size_t i = 0; i < to - from; ++i) {
        // Undo goes from the newest record to the oldest, because each position refers to the text
        // as it was when that record was made.
        const Change& change = history_[undo ? to - 1 - i : from + i].change;
        const qsizetype removed = (undo ? change.inserted : change.removed).size();
        const qsizetype inserted = (undo ? change.removed : change.inserted).size();
        apply(change);
        // Carries end over into the text after this change: an end before the change stays, one
        // behind it shifts by the growth, and one inside it moves to the end of the new text.
        end = end <= change.position             ? end
              : end >= change.position + removed ? end - removed + inserted
                                                 : change.position + inserted;
        first = std::min(first, change.position);
        end = std::max(end, change.position + inserted);
    }
    const qsizetype grown = text_.size() - before.size();
    // Say "b" is removed from "abc" and "x" typed in its place, giving "axc". Undoing both records
    // leaves first at 1, end at 2 and grown at 0, so last_ tells of "x" replaced by "b" at 1.
    last_ = {first, before.mid(first, end - grown - first), text_.mid(first, end - first)};
}

bool LineEditModel::Undo() {
    if (!CanUndo()) {
        return false;
    }
    std::size_t from = done_ - 1;
    while (from > 0 && !history_[from].startsStep) {
        --from;
    }
    ApplyStep(from, done_, true);
    done_ = from;
    // Taken from the step's first record, so a selection that the step replaced is selected again.
    cursor_ = history_[from].cursorBefore;
    anchor_ = history_[from].anchorBefore;
    CheckInvariants();
    return true;
}

bool LineEditModel::Redo() {
    if (!CanRedo()) {
        return false;
    }
    std::size_t to = done_ + 1;
    // Goes on to the next record that starts a step, which is left for another Redo.
    while (to < history_.size() && !history_[to].startsStep) {
        ++to;
    }
    ApplyStep(done_, to, false);
    done_ = to;
    const Change& change = history_[to - 1].change;
    // The caret goes behind the last text put in, with no selection, as after the edit itself.
    cursor_ = anchor_ = change.position + change.inserted.size();
    CheckInvariants();
    return true;
}

} // namespace lineedit
