#pragma once

#include <exception>
#include <functional>

namespace forms {

// The one place where the forms layer calls into the program's event handlers. Whatever
// leaves the call is caught here and handed to the error sink, so that no exception unwinds
// through the toolkit's event dispatch; the event loop goes on.
void CallEventHandler(const std::function<void()>& call);

// Where CallEventHandler hands what leaves a handler: the application object installs its
// error display here. An empty sink puts the error back in place of nothing: it is rethrown.
using HandlerErrorSink = std::function<void(const std::exception&)>;
void SetHandlerErrorSink(HandlerErrorSink sink);

} // namespace forms
