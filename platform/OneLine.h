#pragma once

#include <QByteArray>

namespace platform {

// Text from outside the program (a display name, a bus address) in double quotes, fit for the
// program's one-line messages: a backslash, a double quote, control characters (newlines and
// terminal escapes among them) and bytes outside ASCII are written as escapes (\\, \", \n, \t,
// \xNN), so that the message stays one line and the terminal shows it as it is.
QByteArray QuotedForOneLine(const QByteArray& text);

} // namespace platform
