#include "EventHandler.h"

#include "HandlerCall.h"

namespace forms {

// The handler is a typed call on the form: nothing of the toolkit lies between it and the
// error trap in CallEventHandler.

void TNotifyEvent::operator()(QObject* sender) const {
    if (!handler) {
        return;
    }
    CallEventHandler([&] { handler(sender); });
}

void TKeyPressEvent::operator()(QObject* sender, char& key) const {
    if (!handler) {
        return;
    }
    CallEventHandler([&] { handler(sender, key); });
}

} // namespace forms
