#pragma once

#include "lineedit/ChangeRecord.h"
#include "lineedit/LineEditModel.h"
#include "lineedit/TextDirection.h"
#include "lineedit/VisibleRun.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>

class QInputMethodEvent;
class QMenu;
class QStyleOptionFrame;

namespace lineedit {

// A single-line edit control that stays quick with text of any length: it keeps the whole
// text but lays out and paints only the part that shows (see VisibleRun). It looks and
// behaves like the toolkit's line edit: the frame and panel come from the style
// (PE_PanelLineEdit with a QStyleOptionFrame), the caret blinks, the text scrolls to keep the
// caret in view; the keyboard, the mouse, the clipboard (and the X primary selection), the
// context menu, undo and redo, input methods and assistive technology all work on it.
class SingleLineEdit : public QWidget {
    Q_OBJECT

public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    QString text() const { return model_.Text(); }
    void setText(const QString& text);
    qsizetype textLength() const { return model_.Size(); }

    int cursorPosition() const { return static_cast<int>(model_.Cursor()); }
    void setCursorPosition(int pos);
    bool hasSelectedText() const { return model_.HasSelection(); }
    QString selectedText() const { return model_.SelectedText(); }
    int selectionStart() const;
    int selectionEnd() const;
    void setSelection(int start, int length);
    void deselect();

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // A read-only box offers no undo or redo (its own undo() and redo() still work).
    bool isUndoAvailable() const { return !readOnly_ && model_.CanUndo(); }
    bool isRedoAvailable() const { return !readOnly_ && model_.CanRedo(); }

    // Caret moves; mark extends the selection.
    void cursorForward(bool mark);
    void cursorBackward(bool mark);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);
    void home(bool mark);
    void end(bool mark);

    // Edits at the caret (over the selection), told as the user's (textEdited). Like the
    // toolkit's line edit's, these calls edit a read-only box too: the keys and the menu
    // that lead to them check. Characters inserted one after another at the caret, as typing
    // inserts them, are undone together.
    void insert(const QString& text);
    // Replaces length characters from start by text, as typed (undone as one step); nothing in
    // a read-only box.
    void replace(int start, int length, const QString& text);
    void backspace();
    void del();

    // The caret position under x (widget coordinates).
    int cursorPositionAt(const QPoint& pos) const;
    // The rectangle the caret is drawn in, in widget coordinates.
    QRect cursorRect() const;
    // Where the character at offset shows, in widget coordinates; empty when it does not.
    QRect characterRect(qsizetype offset) const;

    // The menu a right click opens: Undo, Redo, Cut, Copy, Paste, Delete and Select All.
    QMenu* createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    void cursorPositionChanged(int oldPos, int newPos);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

    void initStyleOption(QStyleOptionFrame* option) const;
    // How many characters the box has laid out so far: a measure of its layout work, which
    // grows with what shows, not with the text.
    qsizetype CharactersLaidOut() const { return run_.CharactersLaidOut(); }

private:
    // Runs one operation on the model and tells the world what it changed: signals,
    // repaint, input method and assistive technology. how says how it is told; the caret,
    // the anchor and the text's change are filled in here.
    template <typename Operation> void Change(Operation operation, ChangeRecord how = {});
    void Announce(const ChangeRecord& change);
    // Whether change moved the selection as far as its signal and event go.
    bool SelectionMoved(const ChangeRecord& change) const;
    void AnnounceCursor(qsizetype oldCursor);
    // Brings the text's direction and the visible run up to date with change.
    void TextChangedBy(const LineEditModel::Change& change);
    // Takes the composed text, its caret and formats from an input method's event.
    void ReadComposition(const QInputMethodEvent& event);
    // Tells the visible run and assistive technology that removed became inserted, the caret
    // then at caret (-1: where it is now).
    void TextReplaced(qsizetype position, const QString& removed, const QString& inserted,
                      qsizetype caret = -1);
    // Lays out what shows for the text, caret, composed text, width and font as they are now;
    // called after every change of any of them, so that painting and every query find the
    // layout up to date.
    void Relayout();
    QRect ContentsRect() const;
    // The rectangle the text line lies in.
    QRect LineRect() const;
    // Where the text an input method is shown of starts.
    qsizetype SurroundingStart() const;
    void CopyTo(QClipboard::Mode mode) const;
    // paste() from the clipboard, or from the X primary selection (a middle click,
    // Ctrl+Shift+Insert).
    void PasteFrom(QClipboard::Mode mode);
    void MoveTo(qsizetype pos, bool mark);
    void SetCursorVisible(bool visible);
    void SetBlinking(bool enabled);
    void RestartBlinking();
    bool ProcessShortcut(QKeyEvent* event);
    // A mouse press or release on the text being composed goes to the input method (which is
    // told of the click on the release): whether event did.
    bool ForInputMethod(QMouseEvent* event);
    // Has the input method commit the text being composed, and drops what it leaves; returns
    // pos (a caret position found with the composed text shown) in the text after that.
    qsizetype CommitComposition(qsizetype pos);

    LineEditModel model_;
    VisibleRun run_;
    VisibleRun::Preedit preedit_;
    quint64 revision_ = 0;
    // The text's direction, found again when the text changed.
    // The text's own direction, as the toolkit's line edit takes it.
    TextDirection direction_;
    bool readOnly_ = false;
    bool cursorVisible_ = false;
    bool blinkEnabled_ = false;
    bool blinkOn_ = false;    // a box that never had the focus shows no caret
    bool hideCursor_ = false; // the input method asked for no caret
    QBasicTimer blinkTimer_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickPos_;
    bool selectingByMouse_ = false;
};

template <typename Operation> void SingleLineEdit::Change(Operation operation, ChangeRecord how) {
    how.oldCursor = model_.Cursor();
    how.oldAnchor = model_.Anchor();
    how.text = operation() ? &model_.LastChange() : nullptr;
    Announce(how);
}

} // namespace lineedit
