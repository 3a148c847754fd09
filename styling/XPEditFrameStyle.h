#pragma once

#include <QProxyStyle>

namespace styling {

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
