#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace styling {

// Where a flat hint window goes, given the pointer and the primary screen: it is placed by
// the quarter of the primary screen the pointer is in (a point on a middle line belongs to
// the right or lower quarter; a point off the primary screen counts as bottom-right), and
// it is not pushed back onto the screen.
struct HintPlacement {
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    QPoint topLeft;
    // The corner of the window nearest the pointer, where the arrow points; the strip is on
    // that corner's side.
    Corner arrowCorner = Corner::TopLeft;

    bool StripOnLeft() const {
        return arrowCorner == Corner::TopLeft || arrowCorner == Corner::BottomLeft;
    }
    bool ArrowAtTop() const {
        return arrowCorner == Corner::TopLeft || arrowCorner == Corner::TopRight;
    }
};

HintPlacement PlaceHint(QPoint pointer, QSize windowSize, const QRect& primaryScreen);

} // namespace styling
