/*
 * Draws the frame of the styled boxes and leaves other primitives and metrics to a base style of
 * the application's kind. The one instance keeps no state of any box: at each painting it finds
 * the XPEditLook of the widget and asks it for the inner line's colour.
 */
#include "styling/XPEditFrameStyle.h"

#include "forms/ToolkitOwned.h"
#include "forms/stored/SystemColors.h"
#include "styling/ColorContrast.h"
#include "styling/ColorRules.h"
#include "styling/XPEditLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace styling {

namespace {

QColor InnerLineColor(const QWidget* widget) {
    // The look is a direct child of its box, which its constructor makes its parent. With no
    // widget or no look, the resting colour at 32 bits is used.
    const auto* look = widget != nullptr
                           ? widget->findChild<XPEditLook*>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
    return look != nullptr ? look->InnerLineColor() : XPEditLook::InnerLineColorFor(false, 32);
}

} // namespace

// A proxy style takes ownership of its base, so a fresh style is created by name instead of
// passing the application's own.
XPEditFrameStyle::XPEditFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(qApp);
}

XPEditFrameStyle* XPEditFrameStyle::Instance() {
    return forms::ToolkitOwned<XPEditFrameStyle>([] { return new XPEditFrameStyle(); });
}

void XPEditFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    // The panel branch below draws both lines, so a separate request for the frame adds nothing.
    if (element == PE_FrameLineEdit) {
        return;
    }
    if (element != PE_PanelLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(r, option->palette.brush(QPalette::Base));
    painter->setBrush(Qt::NoBrush);
    // On a desktop's scheme the frame stands out from the face around the box.
    const forms::SystemColorScheme& scheme = forms::SystemColors();
    painter->setPen(
        QPen(ContrastingEdgeColor(scheme.windowFrame, scheme.btnFace, scheme.edgeContrast), 1));
    // A one-pixel outline reaches one pixel beyond its rectangle's size, hence the -1: in a box 19
    // high the frame lies on rows 0 and 18, the inner line on rows 1 and 17.
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    painter->setPen(QPen(InnerLineColor(widget), 1));
    painter->drawRect(r.adjusted(1, 1, -2, -2));
    painter->restore();
}

int XPEditFrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (metric == PM_DefaultFrameWidth) {
        // The frame and the inner line; the text stays inside both.
        return 2;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace styling
