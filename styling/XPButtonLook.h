#pragma once

#include "styling/XPControlState.h"

#include <QObject>
#include <functional>

class QAbstractButton;

namespace styling {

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
