#include "SingleLineEdit.h"

#include "TextBoundaries.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <algorithm>

namespace forms {

namespace {

// Whether the desktop's keys are the Windows ones (Ctrl+Y redoes), where Left and Right move
// from the caret even when there is a selection.
bool WindowsKeys() {
    return QKeySequence::keyBindings(QKeySequence::Redo)
        .contains(QKeySequence(Qt::CTRL | Qt::Key_Y));
}

// Room between the contents rectangle and the text, as the toolkit's line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// How much text around the caret an input method is shown of.
constexpr qsizetype surroundingText = 1024;

// A menu entry's text with the shortcut that does its work in any box, if it has one: the
// Ctrl+letter shortcuts are left out, as a box may use those keys for something else.
QString WithShortcut(const QString& text, const QKeySequence& key) {
    if (key.isEmpty() || QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return text;
    }
    return text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

QAction* AddAction(QMenu* menu, const char* text, const QKeySequence& key, const char* icon,
                   bool enabled) {
    // The toolkit's line edit's own words, which its translations translate.
    QAction* action =
        menu->addAction(WithShortcut(QCoreApplication::translate("QLineEdit", text), key));
    action->setEnabled(enabled);
    if (QIcon::hasThemeIcon(QLatin1String(icon))) {
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    }
    return action;
}

} // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setMouseTracking(true);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
}

// ---- Changes and what they tell --------------------------------------------------------

template <typename Operation> void SingleLineEdit::Change(Operation operation, unsigned how) {
    const qsizetype oldCursor = model_.Cursor();
    const qsizetype oldAnchor = model_.Anchor();
    const bool changed = operation();
    Announce(changed ? &model_.LastChange() : nullptr, oldCursor, oldAnchor, how);
}

void SingleLineEdit::Announce(const LineEditModel::Change* change, qsizetype oldCursor,
                              qsizetype oldAnchor, unsigned how) {
    const qsizetype cursor = model_.Cursor();
    const bool hadSelection = oldCursor != oldAnchor;
    // A move that extends the selection tells of it even when it stays the same, as the
    // toolkit's line edit does.
    // An undo step tells of a selection it ends, not of one it brings back.
    const bool selectionMoved =
        (how & (MarkedMove | SelectionTold)) ||
        ((how & UndoStep) ? hadSelection && !model_.HasSelection()
                          : (hadSelection || model_.HasSelection()) &&
                                (std::min(oldCursor, oldAnchor) != model_.SelectionStart() ||
                                 std::max(oldCursor, oldAnchor) != model_.SelectionEnd()));
    const bool cursorMoved = cursor != oldCursor;
    if (change != nullptr) {
        ++revision_;
        direction_.Changed(model_.Text(), change->position, change->removed,
                           change->inserted.size());
        run_.TextChanged(change->position, change->removed.size(), change->inserted.size());
        if ((how & SplitTextEvent) && !change->removed.isEmpty() && !change->inserted.isEmpty()) {
            TextReplaced(change->position, change->removed, QString());
            TextReplaced(change->position, QString(), change->inserted);
        } else if (!(how & (UndoStep | TextEventLast))) { // an undo step: the toolkit tells nothing
            TextReplaced(change->position, change->removed, change->inserted);
        }
    }
    if (change != nullptr || cursorMoved || selectionMoved) {
        Relayout();
    }
    if (selectionMoved || cursorMoved) {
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
    if (change != nullptr || cursorMoved || selectionMoved) {
        updateMicroFocus();
    }
    // In the toolkit line edit's order: an undo, a redo or an input method's text moves the
    // caret first; other edits change the text first.
    if ((how & CursorFirst) && cursorMoved) {
        AnnounceCursor(oldCursor);
    }
    if (change != nullptr) {
        if (how & Edited) {
            emit textEdited(model_.Text());
        }
        emit textChanged(model_.Text());
    }
    if (selectionMoved) {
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
    if (!(how & CursorFirst) && cursorMoved) {
        AnnounceCursor(oldCursor);
    }
    if (change != nullptr && (how & TextEventLast)) {
        TextReplaced(change->position, change->removed, change->inserted);
    }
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

void SingleLineEdit::TextReplaced(qsizetype position, const QString& removed,
                                  const QString& inserted) {
    if (!QAccessible::isActive()) {
        return;
    }
    const int at = static_cast<int>(position);
    const int cursor = static_cast<int>(model_.Cursor());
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

void SingleLineEdit::setText(const QString& text) {
    const qsizetype oldCursor = model_.Cursor();
    const qsizetype oldAnchor = model_.Anchor();
    LineEditModel::Change change{0, model_.Text(), text};
    const bool changed = change.removed != text;
    model_.SetText(text);
    Announce(changed ? &change : nullptr, oldCursor, oldAnchor, TextEventLast);
}

// ---- Caret and selection -------------------------------------------------------------

void SingleLineEdit::MoveTo(qsizetype pos, bool mark) {
    Change(
        [&] {
            model_.MoveCursor(pos, mark);
            return false;
        },
        mark ? unsigned{MarkedMove} : 0u);
}

void SingleLineEdit::setCursorPosition(int pos) {
    MoveTo(pos, false);
}

int SingleLineEdit::selectionStart() const {
    return model_.HasSelection() ? static_cast<int>(model_.SelectionStart()) : -1;
}

int SingleLineEdit::selectionEnd() const {
    return model_.HasSelection() ? static_cast<int>(model_.SelectionEnd()) : -1;
}

void SingleLineEdit::setSelection(int start, int length) {
    if (start < 0 || start > model_.Size()) {
        return;
    }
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
    Change([&] { return model_.Insert(text); }, Edited);
}

void SingleLineEdit::replace(int start, int length, const QString& text) {
    if (readOnly_ || start < 0 || length < 0 || start > model_.Size()) {
        return;
    }
    Change([&] { return model_.Replace(start, length, text); }, Edited);
}

void SingleLineEdit::Type(const QString& text) {
    Change([&] { return model_.Type(text); }, Edited);
}

void SingleLineEdit::backspace() {
    Change([&] { return model_.Backspace(); }, Edited);
}

void SingleLineEdit::del() {
    Change([&] { return model_.Delete(); }, Edited);
}

void SingleLineEdit::clear() {
    Change([&] {
        model_.SelectAll();
        return model_.RemoveSelection();
    });
}

void SingleLineEdit::undo() {
    Change([&] { return model_.Undo(); }, Edited | CursorFirst | UndoStep);
}

void SingleLineEdit::redo() {
    Change([&] { return model_.Redo(); }, Edited | CursorFirst | UndoStep);
}

void SingleLineEdit::copy() const {
    CopyTo(QClipboard::Clipboard);
}

void SingleLineEdit::CopyTo(QClipboard::Mode mode) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (model_.HasSelection() &&
        (mode == QClipboard::Clipboard || clipboard->supportsSelection())) {
        clipboard->setText(model_.SelectedText(), mode);
    }
}

void SingleLineEdit::cut() {
    if (readOnly_ || !model_.HasSelection()) {
        return;
    }
    copy();
    Change([&] { return model_.RemoveSelection(); }, Edited);
}

void SingleLineEdit::paste() {
    Paste(QClipboard::Clipboard);
}

void SingleLineEdit::Paste(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !model_.HasSelection()) {
        return;
    }
    Change([&] { return model_.Insert(pasted); }, Edited);
}

void SingleLineEdit::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) {
        return;
    }
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    QEvent changed(QEvent::ReadOnlyChange);
    QCoreApplication::sendEvent(this, &changed);
    SetBlinking(blinkEnabled_);
}

// ---- Geometry and painting ----------------------------------------------------------

void SingleLineEdit::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (readOnly_) {
        option->state |= QStyle::State_ReadOnly;
    }
    option->features = QStyleOptionFrame::None;
}

QRect SingleLineEdit::ContentsRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

void SingleLineEdit::Relayout() {
    const int width = ContentsRect().width() - 2 * horizontalMargin;
    run_.Update(model_.Text(), revision_, model_.Cursor(), width, font(), preedit_,
                direction_.Direction());
}

QRect SingleLineEdit::LineRect() const {
    const QRect contents = ContentsRect();
    const int width = contents.width() - 2 * horizontalMargin;
    const QFontMetrics metrics = fontMetrics();
    const int height =
        std::max(metrics.height(), metrics.boundingRect(run_.Layout().text()).height());
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return QRect(contents.x() + horizontalMargin, top, width, height);
}

void SingleLineEdit::resizeEvent(QResizeEvent* event) {
    Relayout();
    QWidget::resizeEvent(event);
}

void SingleLineEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette palette = this->palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(contents);

    const QRect line = LineRect();
    const QPoint topLeft =
        line.topLeft() - QPoint(run_.HScroll(), run_.Ascent() - fontMetrics().ascent());
    painter.setPen(palette.text().color());

    QList<QTextLayout::FormatRange> selections;
    const qsizetype start = std::max(model_.SelectionStart(), run_.RunStart());
    const qsizetype end = std::min(model_.SelectionEnd(), run_.RunEnd());
    if (model_.HasSelection() && start < end) {
        QTextLayout::FormatRange selection;
        selection.start = static_cast<int>(start - run_.RunStart());
        selection.length = static_cast<int>(end - start);
        selection.format.setBackground(palette.brush(QPalette::Highlight));
        selection.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(selection);
    }
    run_.Layout().draw(&painter, topLeft, selections, contents);

    const qsizetype cursor = model_.Cursor();
    if (cursorVisible_ && !readOnly_ && blinkOn_ && !hideCursor_ && cursor >= run_.RunStart() &&
        cursor <= run_.RunEnd()) {
        int at = static_cast<int>(cursor - run_.RunStart());
        if (!preedit_.text.isEmpty()) {
            at += preedit_.cursor;
        }
        run_.Layout().drawCursor(&painter, topLeft, at,
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

QRect SingleLineEdit::cursorRect() const {
    const QRect line = LineRect();
    const int x = line.x() + run_.CursorX(model_.Cursor());
    const int y = line.y() - (run_.Ascent() - fontMetrics().ascent());
    const int lineHeight =
        run_.Layout().lineCount() > 0 ? qRound(run_.Layout().lineAt(0).height()) : line.height();
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(x - 5, y, width + 9, lineHeight + 1);
}

QRect SingleLineEdit::characterRect(qsizetype offset) const {
    if (offset < 0 || offset >= model_.Size()) {
        return QRect();
    }
    const QRect line = LineRect();
    const qsizetype next = NextCharacterPosition(model_.Text(), offset);
    if (offset < run_.RunStart() || next > run_.RunEnd()) {
        return QRect();
    }
    const int left = run_.CursorX(offset);
    const int right = run_.CursorX(next);
    return QRect(line.x() + std::min(left, right), line.y(), std::abs(right - left), line.height());
}

int SingleLineEdit::cursorPositionAt(const QPoint& pos) const {
    const QRect line = LineRect();
    return static_cast<int>(run_.PositionAt(pos.x() - line.x()));
}

QSize SingleLineEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * verticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize SingleLineEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * verticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// ---- Caret blinking and focus --------------------------------------------------------

void SingleLineEdit::SetCursorVisible(bool visible) {
    if (cursorVisible_ == visible) {
        return;
    }
    cursorVisible_ = visible;
    update();
}

void SingleLineEdit::SetBlinking(bool enabled) {
    blinkEnabled_ = enabled;
    blinkTimer_.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (enabled && !readOnly_ && flashTime >= 2) {
        blinkTimer_.start(flashTime / 2, this);
    }
    blinkOn_ = true;
    update();
}

void SingleLineEdit::RestartBlinking() {
    // A caret that just moved shows at once.
    if (blinkEnabled_ && blinkTimer_.isActive()) {
        SetBlinking(true);
    }
}

void SingleLineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        blinkOn_ = !blinkOn_;
        update(cursorRect());
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void SingleLineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !model_.HasSelection()) {
        selectAll();
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    if (!model_.HasSelection() ||
        style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)) {
        cursorVisible_ = true;
    }
    SetBlinking(true);
    QWidget::focusInEvent(event);
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        deselect();
    }
    cursorVisible_ = false;
    SetBlinking(false);
    QWidget::focusOutEvent(event);
}

void SingleLineEdit::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        Relayout();
        updateGeometry();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// ---- Keyboard --------------------------------------------------------------------------

bool SingleLineEdit::ProcessShortcut(QKeyEvent* event) {
    using K = QKeySequence;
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
            Paste(primary ? QClipboard::Selection : QClipboard::Clipboard);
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
        const bool forward = next == (direction_.Direction() == Qt::LeftToRight);
        if (!mark && model_.HasSelection() && !WindowsKeys()) {
            // The selection collapses to its end on that side, as X11 desktops do it.
            MoveTo(forward ? model_.SelectionEnd() : model_.SelectionStart(), false);
        } else {
            forward ? cursorForward(mark) : cursorBackward(mark);
        }
    } else if (event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord) ||
               event->matches(K::MoveToPreviousWord) || event->matches(K::SelectPreviousWord)) {
        const bool next = event->matches(K::MoveToNextWord) || event->matches(K::SelectNextWord);
        const bool mark =
            event->matches(K::SelectNextWord) || event->matches(K::SelectPreviousWord);
        next == (direction_.Direction() == Qt::LeftToRight) ? cursorWordForward(mark)
                                                            : cursorWordBackward(mark);
    } else if (event->matches(K::Delete)) {
        if (!readOnly_) {
            Change([&] { return model_.Delete(); }, Edited);
        }
    } else if (event->matches(K::DeleteEndOfWord)) {
        if (!readOnly_) {
            cursorWordForward(true);
            Change([&] { return model_.Delete(); }, Edited);
        }
    } else if (event->matches(K::DeleteStartOfWord)) {
        if (!readOnly_) {
            cursorWordBackward(true);
            Change([&] { return model_.Delete(); }, Edited);
        }
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        if (!readOnly_) {
            Change([&] { return model_.Backspace(); }, Edited);
        }
    } else {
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
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (!readOnly_ && !control && !typed.isEmpty() && typed.front().isPrint()) {
        Change([&] { return model_.Type(typed); }, Edited);
        event->accept();
        return;
    }
    event->ignore();
}

bool SingleLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        using K = QKeySequence;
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
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !key->text().isEmpty() && key->text().front().isPrint()) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- Mouse -----------------------------------------------------------------------------

void SingleLineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (tripleClickTimer_.isActive() &&
        (at - tripleClickPos_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveTo(cursorPositionAt(at), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SingleLineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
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
    if (!clipboard->supportsSelection()) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        CopyTo(QClipboard::Selection); // the X primary selection holds what the mouse selected
    } else if (event->button() == Qt::MiddleButton && !readOnly_ &&
               rect().contains(event->position().toPoint())) {
        // The primary selection, pasted where the press put the caret.
        deselect();
        Paste(QClipboard::Selection);
    }
}

void SingleLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const WordSpan word = WordAt(model_.Text(), cursorPositionAt(at));
    // To the word's start, then over it, as the toolkit's line edit tells it.
    MoveTo(word.start, false);
    MoveTo(word.end, true);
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

// ---- Context menu ----------------------------------------------------------------------

QMenu* SingleLineEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool selection = model_.HasSelection();
    if (!readOnly_) {
        connect(AddAction(menu, "&Undo", QKeySequence(), "edit-undo", model_.CanUndo()),
                &QAction::triggered, this, &SingleLineEdit::undo);
        connect(AddAction(menu, "&Redo", QKeySequence(), "edit-redo", model_.CanRedo()),
                &QAction::triggered, this, &SingleLineEdit::redo);
        menu->addSeparator();
        connect(AddAction(menu, "Cu&t", QKeySequence(Qt::SHIFT | Qt::Key_Delete), "edit-cut",
                          selection),
                &QAction::triggered, this, &SingleLineEdit::cut);
    }
    connect(
        AddAction(menu, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_Insert), "edit-copy", selection),
        &QAction::triggered, this, &SingleLineEdit::copy);
    if (!readOnly_) {
        connect(AddAction(menu, "&Paste", QKeySequence(Qt::SHIFT | Qt::Key_Insert), "edit-paste",
                          !QGuiApplication::clipboard()->text().isEmpty()),
                &QAction::triggered, this, &SingleLineEdit::paste);
        connect(AddAction(menu, "Delete", QKeySequence(), "edit-delete",
                          selection && model_.Size() > 0),
                &QAction::triggered, this,
                [this] { Change([&] { return model_.RemoveSelection(); }, Edited); });
    }
    menu->addSeparator();
    connect(AddAction(menu, "Select All", QKeySequence(), "edit-select-all",
                      model_.Size() > 0 && !model_.AllSelected()),
            &QAction::triggered, this, &SingleLineEdit::selectAll);
    return menu;
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Input methods ---------------------------------------------------------------------

void SingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    // Positions of selections are in the text the queries show, around the caret.
    const qsizetype windowStart = SurroundingStart();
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
    Change(
        [&] {
            bool changed = false;
            if (atSelection) {
                changed = model_.Insert(event->commitString());
                return changed;
            }
            if (replacesSelection && model_.RemoveSelection()) {
                const LineEditModel::Change& removal = model_.LastChange();
                ++revision_;
                direction_.Changed(model_.Text(), removal.position, removal.removed, 0);
                run_.TextChanged(removal.position, removal.removed.size(), 0);
                TextReplaced(removal.position, removal.removed, QString());
                changed = true;
            }
            const qsizetype cursor = model_.Cursor();
            qsizetype start = std::max<qsizetype>(0, cursor + event->replacementStart());
            if (event->replacementLength() > 0 || !event->commitString().isEmpty()) {
                changed =
                    model_.Replace(start, event->replacementLength(), event->commitString()) ||
                    changed;
            } else if (event->replacementStart() != 0) {
                model_.MoveCursor(start, false);
            }
            for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
                if (attribute.type == QInputMethodEvent::Selection) {
                    const qsizetype start = windowStart + attribute.start;
                    model_.Select(start, start + attribute.length);
                }
            }
            return changed;
        },
        (!event->commitString().isEmpty() || selects ? unsigned{CursorFirst} : 0u) |
            (gettingInput ? unsigned{Edited} : 0u) |
            (event->replacementLength() > 0 || atSelection
                 ? unsigned{SplitTextEvent | SelectionTold}
                 : 0u));

    preedit_.text = event->preeditString();
    preedit_.cursor = static_cast<int>(preedit_.text.size());
    preedit_.formats.clear();
    hideCursor_ = false;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preedit_.cursor = attribute.start;
            hideCursor_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                QTextLayout::FormatRange range;
                range.start = attribute.start;
                range.length = attribute.length;
                range.format = format;
                preedit_.formats.append(range);
            }
        }
    }
    ++revision_; // the composed text is laid out with the run
    Relayout();
    update();
    updateMicroFocus();
    event->accept();
}

qsizetype SingleLineEdit::SurroundingStart() const {
    return CharacterStart(model_.Text(), std::max<qsizetype>(0, model_.Cursor() - surroundingText));
}

QVariant SingleLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype cursor = model_.Cursor();
    // The text around the caret stands for the whole text: a box may hold megabytes.
    const qsizetype windowStart = SurroundingStart();
    const qsizetype windowEnd = std::min(model_.Size(), cursor + surroundingText);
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
        return QVariant(static_cast<int>(cursor - windowStart));
    case Qt::ImSurroundingText:
        return model_.Text().mid(windowStart, windowEnd - windowStart);
    case Qt::ImCurrentSelection:
        return model_.SelectionEnd() - model_.SelectionStart() <= 2 * surroundingText
                   ? model_.SelectedText()
                   : QString();
    case Qt::ImMaximumTextLength:
        return QVariant(); // no limit
    case Qt::ImAnchorPosition:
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

} // namespace forms
