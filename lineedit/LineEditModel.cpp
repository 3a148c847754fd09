#include "LineEditModel.h"

#include "TextBoundaries.h"

#include <algorithm>

namespace forms {

QString LineEditModel::SelectedText() const {
    return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void LineEditModel::SetText(const QString& text) {
    text_ = text;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    olderLength_ = 0;
    typingContinues_ = false;
}

void LineEditModel::MoveCursor(qsizetype pos, bool keepAnchor) {
    cursor_ = std::clamp<qsizetype>(pos, 0, text_.size());
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
    typingContinues_ = false;
}

void LineEditModel::Select(qsizetype anchor, qsizetype cursor) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(cursor, 0, text_.size());
    typingContinues_ = false;
}

void LineEditModel::SelectAll() {
    Select(0, text_.size());
}

void LineEditModel::Deselect() {
    anchor_ = cursor_;
    typingContinues_ = false;
}

bool LineEditModel::Insert(const QString& text) {
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, false);
}

bool LineEditModel::Type(const QString& text) {
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), text, true);
}

bool LineEditModel::Replace(qsizetype position, qsizetype length, const QString& text) {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    length = std::clamp<qsizetype>(length, 0, text_.size() - position);
    return Edit(position, length, text, false);
}

bool LineEditModel::Delete() {
    if (HasSelection()) {
        return RemoveSelection();
    }
    const qsizetype next = NextCharacterPosition(text_, cursor_);
    return Edit(cursor_, next - cursor_, QString(), false);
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
    return Edit(previous, cursor_ - previous, QString(), false);
}

bool LineEditModel::RemoveSelection() {
    if (!HasSelection()) {
        return false;
    }
    return Edit(SelectionStart(), SelectionEnd() - SelectionStart(), QString(), false);
}

bool LineEditModel::Edit(qsizetype position, qsizetype length, const QString& text, bool typing) {
    if (length == 0 && text.isEmpty()) {
        Deselect();
        return false;
    }
    DropRedo(); // an edit drops what could have been redone
    const bool joins =
        typing && typingContinues_ && length == 0 && !history_.empty() && history_.back().typing &&
        history_.back().change.removed.isEmpty() &&
        history_.back().change.position + history_.back().change.inserted.size() == position;
    last_ = {position, text_.mid(position, length), text};
    if (joins) {
        history_.back().change.inserted += text;
    } else {
        if (!history_.empty()) {
            olderLength_ += Length(history_.back());
        }
        history_.push_back({last_, cursor_, anchor_, typing});
    }
    done_ = history_.size();
    Apply(position, length, text);
    cursor_ = anchor_ = position + text.size();
    typingContinues_ = typing;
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
    const qsizetype bound = historyFactor * text_.size() + historyExtra;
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
    typingContinues_ = false;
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
    typingContinues_ = false;
    return true;
}

} // namespace forms
