/*
 * Scans the caption once from the left, each later single "&" replacing the letter found before.
 */
#include "styling/MnemonicLetter.h"

namespace styling {

QChar MnemonicLetter(const QString& caption) {
    QChar letter;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') {
            continue;
        }
        if (caption[i + 1] == u'&') {
            // Steps over the second "&", so "&&O" gives no letter.
            ++i;
            continue;
        }
        letter = caption[i + 1];
    }
    return letter;
}

} // namespace styling
