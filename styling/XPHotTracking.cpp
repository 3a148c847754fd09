/*
 * Translates pointer, focus and enabled events into calls on the state; both looks call it from
 * their event filters and compare the state before and after.
 */
#include "styling/XPHotTracking.h"

#include "styling/XPControlState.h"

#include <QEvent>
#include <QWidget>

namespace styling {

void TrackHotState(XPControlState& state, const QWidget& control, const QEvent& event) {
    switch (event.type()) {
    case QEvent::Enter:
        // The pointer entering a disabled control changes nothing.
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
