/*
 * Cross-casts at run time, since ExactMessage itself is no std::exception; the view must not
 * outlive the exception.
 */
#include "messages/ExactMessage.h"

namespace messages {

std::string_view ExceptionMessage(const std::exception& e) {
    if (const auto* exact = dynamic_cast<const ExactMessage*>(&e)) {
        return exact->Message();
    }
    return e.what();
}

} // namespace messages
