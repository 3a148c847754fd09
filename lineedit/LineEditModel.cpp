#include "LineEditModel.h"

#include "TextBoundaries.h"

#include <algorithm>

namespace lineedit {

QString LineEditModel::SelectedText() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void LineEditModel::SetText(const QString& text) {
    text_ = text;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    olderLength_ = 0;
    continues_ = Kind::Other;
}

void LineEditModel::MoveCursor(qsizetype pos, bool keepAnchor) {
    pos = std::clamp<qsizetype>(pos, 0, text_.size());
    if (pos != cursor_) {
        continues_ = Kind::Other; // a caret that moves ends a run of edits
    }
    cursor_ = pos;
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
}

void LineEditModel::Select(qsizetype anchor, qsizetype cursor) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(cursor, 0, text_.size());
    continues_ = Kind::Other;
}

void LineEditModel::SelectAll() {
    Select(0, text_.size());
}

void LineEditModel::Deselect() {
    anchor_ = cursor_;
    continues_ = Kind::Other;
}

bool LineEditModel::Insert(const QString& text) {
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, Kind::Other);
}

bool LineEditModel::Type(const QString& text) {
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, Kind::Typing);
}

bool LineEditModel::Replace(qsizetype position, qsizetype length, const QString& text) {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    length = std::clamp<qsizetype>(length, 0, text_.size() - position);
    return Edit(position, length, text, Kind::Other);
}

bool LineEditModel::Delete() {
    if (HasSelection()) {
        return RemoveSelection();
    }
    const qsizetype next = NextCharacterPosition(text_, cursor_);
    return Edit(cursor_, next - cursor_, QString(), Kind::Delete);
}

bool LineEditModel::Backspace() {
    if (HasSelection()) {
        return RemoveSelection();
    }
    // Backspace takes back one code point (a combining mark alone), as edit boxes do; a
    // surrogate pair goes whole.
    qsizetype previous = cursor_ - 1;
    if (previous > 0 && text_[previous].isLowSurrogate() && text_[previous - 1].isHighSurrogate()) {
        --previous;
    }
    if (previous < 0) {
        return false;
    }
    return Edit(previous, cursor_ - previous, QString(), Kind::Backspace);
}

bool LineEditModel::RemoveSelection() {
    if (!HasSelection()) {
        return false;
    }
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), QString(), Kind::Other);
}

bool LineEditModel::Joins(qsizetype position, qsizetype length, const QString& text,
                          Kind kind) const {
    if (kind == Kind::Other || kind != continues_ || history_.empty() ||
        history_.back().kind != kind) {
        return false;
    }
    const Change& last = history_.back().change;
    switch (kind) {
    case Kind::Typing: // more characters right after the last ones
        return length == 0 && last.removed.isEmpty() &&
               last.position + last.inserted.size() == position;
    case Kind::Backspace: // the characters just before the last ones taken
        return text.isEmpty() && last.inserted.isEmpty() && position + length == last.position;
    case Kind::Delete: // the characters now where the last ones were
        return text.isEmpty() && last.inserted.isEmpty() && position == last.position;
    case Kind::Other:
        break;
    }
    return false;
}

bool LineEditModel::Edit(qsizetype position, qsizetype length, const QString& text, Kind kind) {
    if (length == 0 && text.isEmpty()) {
        Deselect();
        return false;
    }
    DropRedo(); // an edit drops what could have been redone
    last_ = {position, text_.mid(position, length), text};
    if (Joins(position, length, text, kind)) {
        Change& joined = history_.back().change;
        if (kind == Kind::Typing) {
            joined.inserted += text;
        } else if (kind == Kind::Backspace) {
            joined.removed.prepend(last_.removed);
            joined.position = position;
        } else {
            joined.removed += last_.removed;
        }
    } else {
        if (!history_.empty()) {
            olderLength_ += Length(history_.back());
        }
        history_.push_back({last_, cursor_, anchor_, kind});
    }
    done_ = history_.size();
    Apply(position, length, text);
    cursor_ = anchor_ = position + text.size();
    continues_ = kind;
    DropOldest();
    return true;
}

qsizetype LineEditModel::HistoryLength() const {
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
    while (history_.size() - dropped > 1 && HistoryLength() > bound) {
        olderLength_ -= Length(history_[dropped]);
        ++dropped;
    }
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
    done_ -= dropped;
}

void LineEditModel::Apply(qsizetype position, qsizetype length, const QString& text) {
    if (position == 0 && length == text_.size()) {
        text_ = text; // shares the new text instead of copying it
    } else {
        text_.replace(position, length, text);
    }
}

bool LineEditModel::Undo() {
    if (!CanUndo()) {
        return false;
    }
    const Record& record = history_[--done_];
    const Change& change = record.change;
    last_ = {change.position, change.inserted, change.removed};
    Apply(change.position, change.inserted.size(), change.removed);
    cursor_ = record.cursorBefore;
    anchor_ = record.anchorBefore;
    continues_ = Kind::Other;
    return true;
}

bool LineEditModel::Redo() {
    if (!CanRedo()) {
        return false;
    }
    const Change& change = history_[done_++].change;
    last_ = change;
    Apply(change.position, change.removed.size(), change.inserted);
    cursor_ = anchor_ = change.position + change.inserted.size();
    continues_ = Kind::Other;
    return true;
}

} // namespace lineedit
