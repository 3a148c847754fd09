/*
 * Gives one box its flat frame when it is first shown and then follows its events. The filter
 * updates state_ and requests a repaint on a change; while painting, XPEditFrameStyle calls back
 * for InnerLineColor.
 */
#include "styling/XPEditLook.h"

#include "forms/stored/SystemColors.h"
#include "lineedit/SingleLineEdit.h"
#include "styling/ColorRules.h"
#include "styling/XPEditFrameStyle.h"
#include "styling/XPHotTracking.h"

#include <QEvent>
#include <algorithm>

namespace styling {

XPEditLook::XPEditLook(lineedit::SingleLineEdit* edit, std::function<int()> displayDepth)
    : QObject(edit), edit_(edit), displayDepth_(std::move(displayDepth)) {
    edit_->installEventFilter(this);
    // A box already on screen may get no further Show event, so it is restyled at once.
    if (edit_->isVisible()) {
        ApplyAtFirstDisplay();
    }
}

bool XPEditLook::InnerLineHot() const {
    // The pointer leaving clears hot even in a focused box, so the focus is asked for separately.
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
    // Show comes again after each hiding; without this check a box of 21 would shrink to 19, then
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
    return false;
}

} // namespace styling
