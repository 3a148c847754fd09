#include "ErrorDisplay.h"

#include "dialogs/ErrorBox.h"
#include "messages/ErrorMessage.h"
#include "messages/ExactMessage.h"

namespace forms {

void ErrorDisplay::Show(const std::exception& e) const {
    // The whole message: one quoting the user's text holds every byte of it, NUL bytes too.
    const QString text =
        QString::fromStdString(messages::ErrorMessageText(messages::ExceptionMessage(e)));
    dialogs::ShowErrorBox(caption_(), text);
}

} // namespace forms
