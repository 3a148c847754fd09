#include "lineedit/VisibleRun.h"

#include "lineedit/TextBoundaries.h"

#include <QFontMetrics>
#include <QTextOption>
#include <algorithm>
#include <climits>

namespace lineedit {

namespace {

// The caret may be this many characters past the first one laid out before the run is
// started afresh near the caret instead of being laid out from its start.
constexpr qsizetype kFarCaret = 2048;
// When this many characters scroll out of view on the left, the run starts later.
constexpr qsizetype kHiddenPrefix = 512;
// The longest run laid out, whatever the characters (zero-width marks...).
constexpr qsizetype kLongestRun = 1 << 15;
// Well outside any box.
constexpr int kFarLeft = INT_MIN / 4;
constexpr int kFarRight = INT_MAX / 4;

// The characters as the box shows them: control characters, which fonts draw as boxes, as
// spaces (tabs stay), like the toolkit's edit box.
QString Displayed(QStringView text) {
    QString shown = text.toString();
    // Replaces one for one and drops no character, so an index into the laid-out string is still
    // an index into the run.
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = QLatin1Char(' ');
        }
    }
    return shown;
}

} // namespace

int VisibleRun::Ascent() const {
    return layout_.lineCount() > 0 ? qRound(layout_.lineAt(0).ascent())
                                   : QFontMetrics(font_).ascent();
}

int VisibleRun::InkHeight() const {
    if (inkHeight_ < 0) {
        // Shapes the whole run once more: on one character of 100,000 combining marks that
        // takes a second with the Noto fonts.
        inkHeight_ = QFontMetrics(font_).boundingRect(layout_.text()).height();
    }
    return inkHeight_;
}

// Only an edit that starts before the origin can move it. With the origin at 100, replacing 2
// characters at 40 by 5 makes it 103; removing 80 at 40 runs across it, so it falls back to 40.
void VisibleRun::TextChanged(qsizetype position, qsizetype removed, qsizetype inserted) {
    if (position >= origin_) {
        return; // the first character shown is still the same
    }
    if (position + removed <= origin_) {
        origin_ += inserted - removed;
    } else {
        origin_ = position;
        hscroll_ = 0;
    }
}

void VisibleRun::LayOut(qsizetype from, qsizetype end) {
    const bool preeditHere = !preedit_->text.isEmpty() && cursor_ >= from && cursor_ <= end;
    if (from == runStart_ && end == runEnd_ && laidRevision_ == revision_ && laidFont_ == font_ &&
        laidDirection_ == direction_ && !preeditHere && laidPreedit_.isEmpty()) {
        return;
    }
    runStart_ = from;
    runEnd_ = end;
    laidRevision_ = revision_;
    laidFont_ = font_;
    laidDirection_ = direction_;
    laidCursor_ = cursor_;
    laidPreedit_ = preeditHere ? preedit_->text : QString();

    const QString shown = Displayed(QStringView(*text_).mid(from, end - from));
    inkHeight_ = -1;
    layout_.clearLayout();
    layout_.setFont(font_);
    layout_.setCacheEnabled(true);
    layout_.setText(shown);
    laidOut_ += shown.size();
    QTextOption option = layout_.textOption();
    option.setTextDirection(direction_);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    if (preeditHere) {
        layout_.setPreeditArea(static_cast<int>(cursor_ - from), laidPreedit_);
        QList<QTextLayout::FormatRange> formats = preedit_->formats;
        for (QTextLayout::FormatRange& range : formats) {
            range.start += static_cast<int>(cursor_ - from);
        }
        layout_.setFormats(formats);
    } else {
        layout_.setPreeditArea(-1, QString());
        layout_.clearFormats();
    }
    layout_.beginLayout();
    layout_.createLine();
    layout_.endLayout();
}

int VisibleRun::RunWidth() const {
    return layout_.lineCount() > 0 ? qRound(layout_.lineAt(0).naturalTextWidth()) : 0;
}

int VisibleRun::XInRun(qsizetype pos) const {
    if (layout_.lineCount() == 0) {
        return 0;
    }
    qsizetype at = pos - runStart_;
    // From the caret on, layout indexes include composed text. With the run at 10, the caret at 15
    // and 3 composed characters whose own caret is 2, position 14 maps to 4, 15 to 7 and 16 to 9.
    if (!laidPreedit_.isEmpty() && pos >= laidCursor_) {
        at += pos == laidCursor_ ? preedit_->cursor : laidPreedit_.size();
    }
    return qRound(layout_.lineAt(0).cursorToX(static_cast<int>(at)));
}

void VisibleRun::Build(qsizetype from, qsizetype through, int minWidth) {
    const int average = std::max(1, QFontMetrics(font_).averageCharWidth());
    // A first guess at how many characters fill minWidth, doubled below while they do not: 10
    // characters to the caret, 200 pixels and an average of 7 give 10 + 57 + 16 = 83.
    qsizetype count = std::max<qsizetype>(0, through - from) + 2 * minWidth / average + 16;
    for (;;) {
        qsizetype end = std::min(text_->size(), from + std::min(count, kLongestRun));
        if (end < text_->size()) {
            // The cut backs up to a whole character but not to before through, so XInRun can
            // measure the caret inside the run.
            end = std::max(CharacterStart(*text_, end), std::min(through, text_->size()));
        }
        LayOut(from, end);
        if (end == text_->size() || count >= kLongestRun || RunWidth() >= minWidth) {
            return;
        }
        count *= 2;
    }
}

void VisibleRun::PlaceAt(qsizetype pos, int rightX) {
    // Lay out backwards from pos until the run is wider than the box.
    qsizetype count = 64;
    for (;;) {
        const qsizetype from = CharacterStart(*text_, std::max<qsizetype>(0, pos - count));
        LayOut(from, pos);
        const int width = XInRun(pos);
        if (from == 0 && width <= rightX) {
            origin_ = 0;
            hscroll_ = 0;
            return;
        }
        if (width > rightX || count >= kLongestRun) {
            const int left = width - rightX;
            const int at = layout_.lineAt(0).xToCursor(left, QTextLine::CursorOnCharacter);
            const qsizetype start =
                CharacterStart(*text_, from + std::clamp<qsizetype>(at, 0, pos - from));
            origin_ = start;
            // XInRun still measures the run just laid out, so this must come before the next
            // LayOut. With width 500 and rightX 299, left is 201; a character starting at 196
            // gives a scroll of 5, and pos lands at 299.
            hscroll_ = std::max(0, left - XInRun(start));
            return;
        }
        count *= 2;
    }
}

void VisibleRun::Update(const QString& text, quint64 revision, qsizetype cursor, int width,
                        const QFont& font, const Preedit& preedit, Qt::LayoutDirection direction) {
    direction_ = direction;
    const bool rightToLeft = direction == Qt::RightToLeft;
    // Kept as a pointer, like preedit_ below: PositionLeftOfRun and XInRun read them after Update
    // returns, so both objects must outlive those calls.
    text_ = &text;
    revision_ = revision;
    cursor_ = std::clamp<qsizetype>(cursor, 0, text.size());
    preedit_ = &preedit;
    font_ = font;
    width = std::max(width, 1);
    const qsizetype size = text.size();

    // The text may have shrunk since the last call, so the origin is brought back inside it, onto
    // a character start.
    origin_ = rightToLeft ? 0 : CharacterStart(text, std::min(origin_, size));
    if (cursor_ < origin_) {
        origin_ = CharacterStart(text, cursor_);
        hscroll_ = 0;
    }
    if (cursor_ - origin_ > kFarCaret && !rightToLeft) {
        PlaceAt(cursor_, width - 1);
    }
    Build(origin_, cursor_, hscroll_ + width);
    const int cx = XInRun(cursor_);
    const bool reachesEnd = runEnd_ == size;
    const int widthUsed = RunWidth() + 1;
    if (origin_ == 0 && reachesEnd && widthUsed <= width) {
        // Right to left, a negative scroll pushes the run to the right: 101 used pixels in a box
        // of 300 give -198.
        hscroll_ = rightToLeft ? widthUsed - width + 1 : 0; // the text fits
    } else if (cx - hscroll_ >= width) {
        hscroll_ = cx - width + 1; // the caret at the right edge
    } else if (cx - hscroll_ < 0 && !(reachesEnd && hscroll_ >= widthUsed)) {
        hscroll_ = cx; // the caret at the left edge
    } else if (reachesEnd && widthUsed - hscroll_ < width) {
        hscroll_ = widthUsed - width + 1; // the text's end at the right edge
        if (hscroll_ < 0) {
            // The run is narrower than the box yet starts after the text's start, so its start
            // moves left; width - 2 is where the formula above puts the text's end.
            PlaceAt(size, width - 2);
        }
    } else {
        hscroll_ = std::max(0, hscroll_);
    }

    // Characters scrolled out on the left are not laid out again and again.
    Build(origin_, cursor_, hscroll_ + width);
    if (layout_.lineCount() > 0) {
        const qsizetype hidden =
            layout_.lineAt(0).xToCursor(hscroll_, QTextLine::CursorOnCharacter);
        // With composed text, hidden could count characters that the text does not hold, so the
        // start stays put then.
        if (hidden > kHiddenPrefix && laidPreedit_.isEmpty() && !rightToLeft) {
            const qsizetype start = CharacterStart(text, origin_ + hidden);
            // Measured in the old run, before Build replaces it, so what shows stays in place.
            hscroll_ -= XInRun(start);
            origin_ = start;
            Build(origin_, cursor_, hscroll_ + width);
        }
    }
}

int VisibleRun::CursorX(qsizetype pos) const {
    if (pos < runStart_) {
        return kFarLeft;
    }
    if (pos > runEnd_) {
        return kFarRight;
    }
    return XInRun(pos) - hscroll_;
}

qsizetype VisibleRun::PositionLeftOfRun(int missing) const {
    // Lays out the characters before the run, more of them until they are wide enough.
    for (qsizetype count = 64;; count *= 2) {
        const qsizetype from = CharacterStart(*text_, std::max<qsizetype>(0, runStart_ - count));
        QTextLayout before(Displayed(QStringView(*text_).mid(from, runStart_ - from)), font_);
        QTextOption option = before.textOption();
        option.setTextDirection(direction_);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        before.setTextOption(option);
        before.beginLayout();
        const QTextLine line = before.createLine();
        before.endLayout();
        const int width = qRound(line.naturalTextWidth());
        if (width >= missing || from == 0 || count >= kLongestRun) {
            return from +
                   line.xToCursor(std::max(0, width - missing), QTextLine::CursorBetweenCharacters);
        }
    }
}

qsizetype VisibleRun::PositionAt(int x) const {
    if (layout_.lineCount() == 0) {
        return runStart_;
    }
    if (x + hscroll_ < 0 && runStart_ > 0 && laidPreedit_.isEmpty()) {
        return PositionLeftOfRun(-(x + hscroll_)); // left of what is laid out
    }
    const QTextLine line = layout_.lineAt(0);
    qsizetype at = line.xToCursor(x + hscroll_, QTextLine::CursorBetweenCharacters);
    if (!laidPreedit_.isEmpty()) {
        const qsizetype caret = laidCursor_ - runStart_;
        if (at > caret + laidPreedit_.size()) {
            // With the caret at 5 and 3 composed characters, index 9 becomes 6, while 6 to 8 all
            // become 5, the caret.
            at -= laidPreedit_.size();
        } else if (at > caret) {
            at = caret;
        }
    }
    return std::clamp<qsizetype>(runStart_ + at, runStart_, runEnd_);
}

qsizetype VisibleRun::PreeditOffsetAt(int x) const {
    if (laidPreedit_.isEmpty() || layout_.lineCount() == 0) {
        return -1;
    }
    const qsizetype at =
        layout_.lineAt(0).xToCursor(x + hscroll_, QTextLine::CursorBetweenCharacters) -
        (laidCursor_ - runStart_);
    return at >= 0 && at <= laidPreedit_.size() ? at : -1;
}

} // namespace lineedit
