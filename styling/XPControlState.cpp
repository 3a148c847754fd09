#include "styling/XPControlState.h"

namespace styling {

void XPControlState::PointerEntered(bool enabled) {
    if (enabled) {
        hot_ = true;
    }
}

void XPControlState::PointerLeft() {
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

} // namespace styling
