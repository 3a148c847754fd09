#pragma once

class QEvent;
class QWidget;

namespace styling {

class XPControlState;

// Moves a styled control's hot state along with the events that begin and end it: the
// pointer entering and leaving, the focus arriving and going, the enabled state changing.
void TrackHotState(XPControlState& state, const QWidget& control, const QEvent& event);

} // namespace styling
