#include "HandlerCall.h"

#include <stdexcept>
#include <utility>

namespace forms {

namespace {
HandlerErrorSink& Sink() {
    static HandlerErrorSink sink;
    return sink;
}
} // namespace

void SetHandlerErrorSink(HandlerErrorSink sink) {
    Sink() = std::move(sink);
}

void CallEventHandler(const std::function<void()>& call) {
    if (!Sink()) {
        call();
        return;
    }
    try {
        call();
    } catch (const std::exception& e) {
        Sink()(e);
    } catch (...) {
        Sink()(std::runtime_error("Unknown exception"));
    }
}

} // namespace forms
