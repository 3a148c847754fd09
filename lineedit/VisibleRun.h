#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

namespace lineedit {

// The part of a single-line edit box's text that shows, laid out, and the horizontal
// scrolling that keeps the caret in view. Only a run of characters from the first one that
// shows (snapped to a character boundary) to a little past the right edge is laid out, never
// the whole text, so a repaint costs the same for ten characters as for ten million. The
// scrolling follows a classic edit box: a text that fits starts at the left edge; a caret
// that leaves the box on the right scrolls it to the right edge, one that leaves on the left
// to the left edge; and when the text's end would come left of the right edge, the text is
// aligned with its end there. A right-to-left text (one whose first letter with a direction is
// written right to left) is laid out right to left and, when it fits, aligned right; it is
// laid out from its start, however long.
class VisibleRun {
public:
    // The text being composed by an input method, shown at the caret.
    struct Preedit {
        QString text;
        int cursor = 0;                          // in the composed text
        QList<QTextLayout::FormatRange> formats; // positions in the composed text
    };

    // Scrolls for the caret at cursor in a box width pixels wide and lays out what shows.
    // revision tells whether the text changed since the last call (any new value does).
    void Update(const QString& text, quint64 revision, qsizetype cursor, int width,
                const QFont& font, const Preedit& preedit, Qt::LayoutDirection direction);
    // After a change at position that replaced removed characters by inserted ones: the
    // first character shown stays the same character where it can.
    void TextChanged(qsizetype position, qsizetype removed, qsizetype inserted);

    // What the last Update laid out: the characters [RunStart(), RunEnd()) of the text (the
    // composed text included at the caret), starting HScroll() pixels left of the box.
    const QTextLayout& Layout() const { return layout_; }
    // How many characters the run has laid out so far: a measure of its layout work.
    qsizetype CharactersLaidOut() const { return laidOut_; }
    qsizetype RunStart() const { return runStart_; }
    qsizetype RunEnd() const { return runEnd_; }
    int HScroll() const { return hscroll_; }
    int Ascent() const;
    // The height of the ink of the characters laid out (QFontMetrics::boundingRect's), measured
    // once for each layout, when first asked: a caret's blink measures nothing again.
    int InkHeight() const;
    // The x of a caret position (of the text, at the caret with the composed text's own
    // caret), in box coordinates; positions outside the run lie beyond the box's edges.
    int CursorX(qsizetype pos) const;
    // The caret position nearest to x (box coordinates), also left of the run laid out.
    qsizetype PositionAt(int x) const;
    // Where in the composed text x lands (its start to its end), or -1 when not on it.
    qsizetype PreeditOffsetAt(int x) const;

private:
    void Build(qsizetype from, qsizetype through, int minWidth);
    void LayOut(qsizetype from, qsizetype end);
    int RunWidth() const;
    int XInRun(qsizetype pos) const; // from the run's start
    // The caret position missing pixels left of the run's start.
    qsizetype PositionLeftOfRun(int missing) const;
    // Puts the run's start and the scrolling so that pos comes at x rightX of the box.
    void PlaceAt(qsizetype pos, int rightX);

    // Set by Update for its helpers.
    const QString* text_ = nullptr;
    qsizetype cursor_ = 0;
    const Preedit* preedit_ = nullptr;
    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;

    QTextLayout layout_;
    mutable int inkHeight_ = -1; // -1: not measured since the last layout
    qsizetype laidOut_ = 0;
    qsizetype origin_ = 0; // the first character laid out
    int hscroll_ = 0;      // pixels of the run left of the box
    qsizetype runStart_ = 0;
    qsizetype runEnd_ = 0;
    // What the laid out run was made of, to lay it out again only when something changed.
    quint64 laidRevision_ = ~quint64{0};
    qsizetype laidCursor_ = -1;
    QString laidPreedit_;
    QFont laidFont_;
    Qt::LayoutDirection laidDirection_ = Qt::LeftToRight;
    quint64 revision_ = 0;
};

} // namespace lineedit
