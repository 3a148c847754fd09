#pragma once

#include <QStringView>

namespace forms {

// Caret positions in a line of text, found by looking only at the characters near the
// position asked about, never over the whole text: a box may hold megabytes.

// The grapheme boundary (user-perceived character) after pos, or before it; pos itself when
// there is none.
qsizetype NextCharacterPosition(QStringView text, qsizetype pos);
qsizetype PreviousCharacterPosition(QStringView text, qsizetype pos);
// pos when it is a grapheme boundary, otherwise the boundary before it.
qsizetype CharacterStart(QStringView text, qsizetype pos);

// Word moves as a single-line edit box makes them: forward over a word (a run of characters
// that are neither blanks nor punctuation) or over a run of punctuation, then over the blanks
// after it; backward over blanks, then over such a word or run of punctuation.
qsizetype NextWordPosition(QStringView text, qsizetype pos);
qsizetype PreviousWordPosition(QStringView text, qsizetype pos);

// The word a double click at pos selects: [start, end).
struct WordSpan {
    qsizetype start;
    qsizetype end;
};
WordSpan WordAt(QStringView text, qsizetype pos);

} // namespace forms
