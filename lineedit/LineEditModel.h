#pragma once

#include <QString>
#include <vector>

namespace lineedit {

// The edit model's invariants: the caret and the anchor lie in the text. Returns words naming
// the first that cursor and anchor break in text, or nullptr when they keep both. A caret
// inside a surrogate pair breaks none: the model takes a position a caller asks for (a
// program, an input method, assistive technology) as the toolkit's line edit takes it, inside
// a pair too; its own caret moves never stop there.
const char* BrokenInvariant(QStringView text, qsizetype cursor, qsizetype anchor);

// What a single-line edit box holds, without any display: the text, the caret, the anchor of
// the selection (the selection lies between the two), and the undo and redo history. Each
// history record keeps only what one edit changed (where, the text removed and the text
// inserted), so a paste of megabytes costs one record, not one per character; characters
// typed one after another at the caret make one record together, and so do Backspaces (or
// Deletes) one after another. Undo and redo take back or do again a step of one or more
// records, as the toolkit's line edit groups them: a step starts after a caret move, at an
// edit that replaces a selection, at a paste and after it, and where typing turns into
// Backspaces or Deletes (or back); the removal of a selection and what is typed, composed or
// inserted over it make one step. The history holds at most kHistoryFactor times the text's
// length plus kHistoryExtra characters (beside the last record, which stays whatever its
// size): older records go first, so that ten pastes of 10 MB keep the last two or three
// undoable, not all ten in memory. In the checked builds (QUINDREL_CHECK_PRECONDITIONS: the
// sanitizer build among them) every change ends by checking BrokenInvariant, and a broken one
// ends the process with a line naming it.
class LineEditModel {
public:
    // One change of the text: at position, removed was replaced by inserted.
    struct Change {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };

    const QString& Text() const { return text_; }
    qsizetype Size() const { return text_.size(); }
    qsizetype Cursor() const { return cursor_; }
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return cursor_ != anchor_; }
    qsizetype SelectionStart() const { return std::min(cursor_, anchor_); }
    qsizetype SelectionEnd() const { return std::max(cursor_, anchor_); }
    QString SelectedText() const;
    bool AllSelected() const { return SelectionStart() == 0 && SelectionEnd() == Size(); }

    // Replaces the whole text, the caret at its end, no selection; the history is cleared.
    void SetText(const QString& text);

    // Moves the caret to pos (clamped to the text); the anchor follows unless keepAnchor.
    void MoveCursor(qsizetype pos, bool keepAnchor);
    void Select(qsizetype anchor, qsizetype cursor);
    void SelectAll();
    void Deselect();

    // The edits; each returns whether the text changed. Insert, Type and Paste replace the
    // selection. Text inserted or typed at the caret joins the typing just before it in one
    // history record; a paste is a step of its own.
    bool Insert(const QString& text);
    bool Type(const QString& text);
    bool Paste(const QString& text);
    // Replaces length characters from position by text; a step of its own when it removes any.
    bool Replace(qsizetype position, qsizetype length, const QString& text);
    // Delete: the selection, or else the character after the caret.
    bool Delete();
    // Backspace: the selection, or else the character before the caret.
    bool Backspace();
    bool RemoveSelection();
    // Ends the current step: the next edit starts one.
    void Separate() { separated_ = true; }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    bool Undo();
    bool Redo();

    // The last change of the text (valid after an edit, undo or redo that returned true); for
    // an undo or redo of several records, the span they changed together.
    const Change& LastChange() const { return last_; }

    static constexpr qsizetype kHistoryFactor = 4;
    static constexpr qsizetype kHistoryExtra = 1 << 20;
    // The characters the history's records hold (removed and inserted texts), and how many
    // records undo can take back.
    qsizetype HistoryLength() const;
    qsizetype UndoSteps() const { return static_cast<qsizetype>(done_); }

protected:
    // The state the invariants are about. Only the model changes it; a test's subclass
    // breaks it to see the check stop the process.
    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;

    // Ends the process with a line naming the invariant the state breaks, if it breaks one
    // (in the checked builds; elsewhere it does nothing).
#ifdef QUINDREL_CHECK_PRECONDITIONS
    void CheckInvariants() const;
#else
    void CheckInvariants() const {}
#endif

private:
    // What an edit does: insert text at the caret (typing, an input method, an insert), take
    // characters before or after the caret, remove a selection only, or paste. Insertions,
    // Backspaces and Deletes that follow each other in one step join in one record.
    enum class Kind { Insertion, Backspace, Delete, Removal, Paste };
    struct Record {
        Change change;
        qsizetype cursorBefore;
        qsizetype anchorBefore;
        Kind kind;
        bool startsStep;
    };

    bool Edit(qsizetype position, qsizetype length, const QString& text, Kind kind, bool replaces);
    bool StartsStep(Kind kind, bool replaces) const;
    bool Joins(qsizetype position, qsizetype length, const QString& text, Kind kind) const;
    // Applies the changes of records [from, to) in order (redo) or backwards (undo), and
    // makes LastChange the span they changed.
    void ApplyStep(std::size_t from, std::size_t to, bool undo);
    // Drops the redo records, then the oldest records while the history is over its bound.
    void DropRedo();
    void DropOldest();
    static qsizetype Length(const Record& record) {
        return record.change.removed.size() + record.change.inserted.size();
    }
    void Apply(qsizetype position, qsizetype length, const QString& text);

    std::vector<Record> history_;
    std::size_t done_ = 0;
    // The characters of all records but the last (which a run of edits may still grow).
    qsizetype olderLength_ = 0;
    // Whether the caret moved (or a step ended otherwise) since the last edit.
    bool separated_ = false;
    Change last_;
};

} // namespace lineedit
