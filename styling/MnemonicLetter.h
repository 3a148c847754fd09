#pragma once

#include <QChar>
#include <QString>

namespace styling {

// The mnemonic letter of a caption: the character after the last single "&" ("&&" stands
// for a literal ampersand), or a null character when there is none.
QChar MnemonicLetter(const QString& caption);

} // namespace styling
