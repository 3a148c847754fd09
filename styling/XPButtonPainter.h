#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QRect;

namespace styling {

// What the painting of a styled picture button depends on.
struct XPButtonPaintState {
    bool hot = false;
    bool focused = false;
    bool pressed = false;
    bool spaceHeld = false;
    int dimLevel = 30;
    int displayDepth = 32;
};

// Paints the whole button into rect: rounded face, edge, shading line, the picture (16 x 16,
// alpha 0 where transparent) and the caption with its underlined mnemonic letter.
void PaintXPButton(QPainter& painter, const QRect& rect, const XPButtonPaintState& look,
                   const QImage& glyph, const QString& caption, const QFont& font);

// The face and edge colours of the button in a given look.
QColor XPButtonFaceColor(const XPButtonPaintState& look);
QColor XPButtonEdgeColor(const XPButtonPaintState& look);

} // namespace styling
