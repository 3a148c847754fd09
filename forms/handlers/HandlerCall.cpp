/*
 * Runs the given call so that Show gets a std::exception in either case: the one thrown, or a
 * runtime_error replacing another type.
 */
#include "HandlerCall.h"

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

} // namespace forms
