// The edit control: geometry, painting, the caret's blinking and the focus.
#include "lineedit/SingleLineEdit.h"

#include "lineedit/EditMargins.h"
#include "lineedit/TextBoundaries.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>

namespace lineedit {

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
    const int width = ContentsRect().width() - 2 * kHorizontalMargin;
    run_.Update(model_.Text(), revision_, model_.Cursor(), width, font(), preedit_,
                direction_.Direction());
}

QRect SingleLineEdit::LineRect() const {
    const QRect contents = ContentsRect();
    const int width = contents.width() - 2 * kHorizontalMargin;
    const int height = std::max(fontMetrics().height(), run_.InkHeight());
    // An odd spare pixel goes above the line: contents 20 high and a line of 17 give (3 + 1) / 2 =
    // 2 above and 1 below. A line of 25 starts at -2 and sticks out on both sides.
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return QRect(contents.x() + kHorizontalMargin, top, width, height);
}

void SingleLineEdit::resizeEvent(QResizeEvent* event) {
    Relayout();
    QWidget::resizeEvent(event);
}

void SingleLineEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) {
        // No surface to paint on (the window's image could not be had): the frame is skipped.
        return;
    }
    const QPalette palette = this->palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Set after the panel is drawn, so the frame is not clipped away, while text scrolled sideways
    // stays inside it.
    painter.setClipRect(contents);

    const QRect line = LineRect();
    // Scrolling by 30 moves the layout 30 pixels to the left. When the run's ascent is 18 and the
    // font's 14, the layout starts 4 pixels higher, so the baseline stays where the font alone
    // would put it.
    const QPoint topLeft =
        line.topLeft() - QPoint(run_.HScroll(), run_.Ascent() - fontMetrics().ascent());
    painter.setPen(palette.text().color());

    QList<QTextLayout::FormatRange> selections;
    // Positions in the layout count from the run's start, and the selection may reach beyond the
    // run. Selected 100 to 900 with a run of 400 to 700 gives start 0 and length 300; a selection
    // outside the run leaves start >= end and draws nothing.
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
            // The composed text sits in the layout at the caret, so the caret's place within it is
            // added: 420 in a run from 400 is 20, and 2 into the composition makes 22.
            at += preedit_.cursor;
        }
        run_.Layout().drawCursor(&painter, topLeft, at,
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

// Wider than the caret: at x 100 with a width of 1 it covers 95 to 104. timerEvent repaints only
// this rectangle, and the input method is told it as the caret's place, so it must cover the whole
// drawn caret.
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
    // In right-to-left text the next boundary lies to the left: edges at 40 and 32 give a left of
    // 32 and a width of 8.
    return QRect(line.x() + std::min(left, right), line.y(), std::abs(right - left), line.height());
}

// Only x counts; a point above or below the line is treated as if on it. mouseMoveEvent handles
// points above or below the box before asking.
int SingleLineEdit::cursorPositionAt(const QPoint& pos) const {
    const QRect line = LineRect();
    return static_cast<int>(run_.PositionAt(pos.x() - line.x()));
}

QSize SingleLineEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize SingleLineEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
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
    // The flash time spans one showing and one hiding, so the timer runs at half of it: 1000 gives
    // 500 ms. Below 2 the half would be 0, a timer firing without pause; no timer is started, and
    // the caret does not blink.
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
        // The timer would repeat otherwise; once it is stopped, mousePressEvent no longer takes a
        // press as a triple click.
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
    // Checked after selectAll, so a box entered with Tab shows its caret beside the selection only
    // if the style wants one there.
    if (!model_.HasSelection() ||
        style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)) {
        cursorVisible_ = true;
    }
    SetBlinking(true);
    QWidget::focusInEvent(event);
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection outlives a switch to another window or an opened popup; the context menu's Cut
    // and Copy work on it.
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
        // A new font or style changes both the laid-out run and the size hints, so the parent
        // layout is told as well.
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

} // namespace lineedit
