#pragma once

#include "styling/XPControlState.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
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

// The flat look of one picture button: the button is painted whole by PaintXPButton, and
// every change of its hot, focused or pressed state repaints it at once. The picture and the
// caption come from the button's "Glyph" and "Caption" properties.
class XPButtonLook : public QObject {
    Q_OBJECT

public:
    XPButtonLook(QAbstractButton* button, int dimLevel, std::function<int()> displayDepth);

    const XPControlState& State() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    QAbstractButton* button_;
    int dimLevel_;
    std::function<int()> displayDepth_;
    XPControlState state_;
};

} // namespace styling
