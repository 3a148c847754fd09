#pragma once

#include <functional>

namespace forms {

// The one place where the forms layer calls into the program's event handlers. Whatever
// leaves the call is caught here and shown by the application's error display, so that no
// exception unwinds through the toolkit's event dispatch; the event loop goes on.
void CallEventHandler(const std::function<void()>& call);

} // namespace forms
