#include "forms/EventHandlers.h"

#include "forms/TApplication.h"

#include <stdexcept>

namespace forms {

void CallEventHandler(const std::function<void()>& call) {
    if (!Application) {
        call();
        return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        Application->Errors().Show(e);
    } catch (...) {
        Application->Errors().Show(std::runtime_error("Unknown exception"));
    }
}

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
