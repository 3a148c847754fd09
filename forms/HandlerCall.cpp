/*
 * Runs the given call at once and reports what it throws; an object that isn't a std::exception
 * gets a fixed text.
 */
#include "HandlerCall.h"

#include "TApplication.h"

#include <exception>
#include <stdexcept>

namespace forms {

void CallEventHandler(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown exception"));
    }
}

} // namespace forms
