#include "styling/XPEditLook.h"

#include "forms/SystemColors.h"
#include "styling/ColorRules.h"
#include "styling/XPEditFrameStyle.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace styling {

XPEditLook::XPEditLook(QLineEdit* edit, std::function<int()> displayDepth)
    : QObject(edit), edit_(edit), displayDepth_(std::move(displayDepth)) {
    edit_->installEventFilter(this);
    if (edit_->isVisible()) {
        ApplyAtFirstDisplay();
    }
}

bool XPEditLook::InnerLineHot() const {
    return state_.Hot() || edit_->hasFocus();
}

QColor XPEditLook::InnerLineColor() const {
    return InnerLineHot() ? Lighten(forms::clHighlight, 60, displayDepth_())
                          : Shade(forms::clBtnFace, 60);
}

void XPEditLook::ApplyAtFirstDisplay() {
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
    const XPControlState before = state_;
    switch (event->type()) {
    case QEvent::Show:
        ApplyAtFirstDisplay();
        break;
    case QEvent::Enter:
        state_.PointerEntered(edit_->isEnabled());
        break;
    case QEvent::Leave:
        state_.PointerLeft();
        break;
    case QEvent::FocusIn:
        state_.FocusReceived();
        break;
    case QEvent::FocusOut:
        state_.FocusLost();
        break;
    case QEvent::EnabledChange:
        state_.EnabledChanged();
        break;
    default:
        break;
    }
    if (!(state_ == before)) {
        edit_->update();
    }
    return false;
}

} // namespace styling
