/*
 * Keeps the held and hot flags from which a control's pressed look is derived. TrackHotState
 * translates pointer, focus and enabled events into calls here; mouse-button and space-bar changes
 * must be passed in separately.
 */
#include "styling/XPControlState.h"

#include <QEvent>
#include <QWidget>

namespace styling {

void XPControlState::PointerEntered(bool enabled) {
    if (enabled) {
        hot_ = true;
    }
}

void XPControlState::PointerLeft() {
    // leftHeld_ stays set, so dragging the pointer off and back onto an enabled control makes it
    // pressed again.
    hot_ = false;
}

void XPControlState::FocusReceived() {
    hot_ = true;
}

void XPControlState::FocusLost() {
    hot_ = false;
    // The release of a space bar held down on the control goes elsewhere now.
    spaceHeld_ = false;
}

void XPControlState::EnabledChanged() {
    // Enabling clears the flags too, so the control starts at rest even under the pointer.
    hot_ = false;
    leftHeld_ = false;
    spaceHeld_ = false;
}

void XPControlState::LeftButtonPressed() {
    leftHeld_ = true;
}

void XPControlState::LeftButtonReleased() {
    leftHeld_ = false;
}

void XPControlState::SpacePressed() {
    spaceHeld_ = true;
}

void XPControlState::SpaceReleased() {
    spaceHeld_ = false;
}

void TrackHotState(XPControlState& state, const QWidget& control, const QEvent& event) {
    switch (event.type()) {
    case QEvent::Enter:
        state.PointerEntered(control.isEnabled());
        break;
    case QEvent::Leave:
        state.PointerLeft();
        break;
    case QEvent::FocusIn:
        state.FocusReceived();
        break;
    case QEvent::FocusOut:
        state.FocusLost();
        break;
    case QEvent::EnabledChange:
        state.EnabledChanged();
        break;
    default:
        break;
    }
}

} // namespace styling
