#pragma once

#include <functional>

namespace forms {

// The one place where the forms layer calls into the program's event handlers. While the
// application object lives, whatever leaves the call is caught here and shown in its error
// display (TApplication::Errors), so that no exception unwinds through the toolkit's event
// dispatch; the event loop goes on. Without an application object it is not caught.
void CallEventHandler(const std::function<void()>& call);

} // namespace forms
