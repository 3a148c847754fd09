/*
 * Gives a line edit a flat two-line frame whose inner line follows its hot and focused state. The
 * look filters the edit's events, installs the shared style at the first show and requests a
 * repaint when the state changes. While painting, the style finds the look among the edit's
 * children and asks it for the colour.
 */
#include "styling/XPEditLook.h"

#include "forms/SystemColors.h"
#include "forms/TApplication.h"
#include "lineedit/SingleLineEdit.h"
#include "styling/ColorRules.h"
#include "styling/XPControlState.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace styling {

XPEditLook::XPEditLook(lineedit::SingleLineEdit* edit, std::function<int()> displayDepth)
    : QObject(edit), edit_(edit), displayDepth_(std::move(displayDepth)) {
    edit_->installEventFilter(this);
    // An edit already on screen has had its Show event, so the filter would miss it.
    if (edit_->isVisible()) {
        ApplyAtFirstDisplay();
    }
}

bool XPEditLook::InnerLineHot() const {
    // The focus keeps the line hot after the pointer leaves, which clears state_.Hot().
    return state_.Hot() || edit_->hasFocus();
}

QColor XPEditLook::InnerLineColor() const {
    return InnerLineColorFor(InnerLineHot(), displayDepth_());
}

QColor XPEditLook::InnerLineColorFor(bool hot, int displayDepth) {
    // On a desktop's scheme the line stands out from the inside of the box.
    const forms::SystemColorScheme& scheme = forms::SystemColors();
    return hot ? LightenToContrast(scheme.highlight, 60, scheme.window, scheme.edgeContrast,
                                   displayDepth)
               : ShadeToContrast(scheme.btnFace, 60, scheme.window, scheme.edgeContrast);
}

void XPEditLook::ApplyAtFirstDisplay() {
    // Show comes again after each hide; without this guard a 21-pixel box would shrink to 19, then
    // 17.
    if (applied_) {
        return;
    }
    applied_ = true;
    edit_->setStyle(XPEditFrameStyle::Instance());
    edit_->setGeometry(edit_->x(), edit_->y(), edit_->width(),
                       std::max(0, edit_->height() - kHeightLost));
}

bool XPEditLook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        ApplyAtFirstDisplay();
    }
    const XPControlState before = state_;
    TrackHotState(state_, *edit_, *event);
    if (!(state_ == before)) {
        edit_->update();
    }
    // The edit must still handle the event itself.
    return false;
}

namespace {

QColor InnerLineColor(const QWidget* widget) {
    // The look is a direct child because its constructor makes the edit its parent. A widget
    // without one gets the resting colour.
    const auto* look = widget != nullptr
                           ? widget->findChild<XPEditLook*>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
    return look != nullptr ? look->InnerLineColor() : XPEditLook::InnerLineColorFor(false, 32);
}

} // namespace

XPEditFrameStyle::XPEditFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(qApp);
}

XPEditFrameStyle* XPEditFrameStyle::Instance() {
    return forms::ToolkitOwned<XPEditFrameStyle>([] { return new XPEditFrameStyle(); });
}

void XPEditFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameLineEdit) {
        // The panel branch below draws both lines, so a separate frame would paint over them.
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
    // A one-pixel pen reaches one pixel past the rectangle's size: for 100 x 19, this 99 x 18
    // outline covers columns 0 to 99 and rows 0 to 18. The inner one, 97 x 16 from (1, 1), ends at
    // column 98 and row 17.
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
