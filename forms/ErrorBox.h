#pragma once

#include <QString>

namespace forms {

// Shows the error display's message box and waits until it is closed: caption, one "OK"
// button and the error icon, modal to the whole application, the text shown as plain text.
// A held mouse capture is cancelled first; afterwards the window that was active and the
// control that had the focus get them back.
void ShowErrorBox(const QString& caption, const QString& text);

} // namespace forms
