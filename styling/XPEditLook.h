#pragma once

#include "styling/XPControlState.h"

#include <QColor>
#include <QObject>
#include <QProxyStyle>
#include <functional>

namespace lineedit {
class SingleLineEdit;
}

namespace styling {

// The flat look of one value box. At its first display the box loses its sunken edge (two
// pixels on each side) and gets the flat frame (one pixel and the inner line), so it becomes
// two pixels lower with its top kept: 19 pixels instead of the stored 21. From then on every
// change of its hot or focused state repaints it.
class XPEditLook : public QObject {
    Q_OBJECT

public:
    XPEditLook(lineedit::SingleLineEdit* edit, std::function<int()> displayDepth);

    // How much lower the box becomes: a one-pixel frame instead of a two-pixel sunken edge,
    // at the top and at the bottom.
    static constexpr int kHeightLost = 2;

    bool InnerLineHot() const;
    // The colour of the line just inside the frame, for the box's present state.
    QColor InnerLineColor() const;
    // The colour of that line in a hot (or focused) box and in one at rest.
    static QColor InnerLineColorFor(bool hot, int displayDepth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyAtFirstDisplay();

    lineedit::SingleLineEdit* edit_;
    std::function<int()> displayDepth_;
    bool applied_ = false;
    XPControlState state_;
};

// The frame of the styled value boxes: a one-pixel frame in the window-frame colour and, just
// inside it, a one-pixel line whose colour tells whether the box is hot or focused (as its
// XPEditLook says). Set as the style of the styled boxes only; everything else comes from
// the application's style. One instance serves every box and lives as long as the
// application object.
class XPEditFrameStyle : public QProxyStyle {
public:
    static XPEditFrameStyle* Instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    XPEditFrameStyle();
};

} // namespace styling
