/*
 * Compares the pointer with the middle of the primary screen and puts the window on the side
 * facing that middle, noting which of its corners is nearest the pointer. The result depends on
 * the arguments alone.
 */
#include "styling/HintPlacement.h"

namespace styling {

HintPlacement PlaceHint(QPoint pointer, QSize windowSize, const QRect& primaryScreen) {
    const int w = windowSize.width();
    const int h = windowSize.height();
    HintPlacement placement;
    const QPoint middle(primaryScreen.x() + primaryScreen.width() / 2,
                        primaryScreen.y() + primaryScreen.height() / 2);
    const bool onScreen = primaryScreen.contains(pointer);
    const bool right = !onScreen || pointer.x() >= middle.x();
    const bool lower = !onScreen || pointer.y() >= middle.y();
    if (!right && !lower) {
        placement.topLeft = QPoint(pointer.x() + 12, pointer.y() + 12);
        placement.arrowCorner = HintPlacement::Corner::TopLeft;
    } else if (right && !lower) {
        // On a 1920 by 1080 screen at the origin, a pointer at (1000, 100) and a 200 by 50 window
        // give (795, 105).
        placement.topLeft = QPoint(pointer.x() - w - 5, pointer.y() + 5);
        placement.arrowCorner = HintPlacement::Corner::TopRight;
    } else if (!right && lower) {
        placement.topLeft = QPoint(pointer.x() + 5, pointer.y() - h - 5);
        placement.arrowCorner = HintPlacement::Corner::BottomLeft;
    } else {
        placement.topLeft = QPoint(pointer.x() - w - 5, pointer.y() - h - 5);
        placement.arrowCorner = HintPlacement::Corner::BottomRight;
    }
    return placement;
}

} // namespace styling
