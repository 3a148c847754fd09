#pragma once

class QEvent;
class QWidget;

namespace styling {

// The hot and pressed state of a styled control, changed by what happens to it.
//
// A control is hot from the moment the pointer moves onto it (while it is enabled) or it
// receives the focus, until the pointer leaves it, it loses the focus (even with the pointer
// still over it) or its enabled state changes. A button is pressed while the left mouse
// button, pressed on it, is held and it is hot, or while the space bar is held down on it.
class XPControlState {
public:
    void PointerEntered(bool enabled);
    void PointerLeft();
    void FocusReceived();
    void FocusLost();
    void EnabledChanged();
    void LeftButtonPressed();
    void LeftButtonReleased();
    void SpacePressed();
    void SpaceReleased();

    bool Hot() const { return hot_; }
    bool SpaceHeld() const { return spaceHeld_; }
    bool Pressed() const { return (leftHeld_ && hot_) || spaceHeld_; }

    bool operator==(const XPControlState&) const = default;

private:
    bool hot_ = false;
    bool leftHeld_ = false;
    bool spaceHeld_ = false;
};

class XPControlState;

// Moves a styled control's hot state along with the events that begin and end it: the
// pointer entering and leaving, the focus arriving and going, the enabled state changing.
void TrackHotState(XPControlState& state, const QWidget& control, const QEvent& event);

} // namespace styling
