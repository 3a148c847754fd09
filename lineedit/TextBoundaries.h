#pragma once

#include <QStringView>

namespace lineedit {

// Caret positions in a line of text, found by looking only at the characters near the
// position asked about, never over the whole text: a box may hold megabytes. A character
// move reads a few dozen characters on either side; a word move or a word selection at most
// kWordReach characters on either side and a few dozen beyond.

// The grapheme boundary (user-perceived character) after pos, or before it; pos itself when
// there is none.
qsizetype NextCharacterPosition(QStringView text, qsizetype pos);
qsizetype PreviousCharacterPosition(QStringView text, qsizetype pos);
// pos when it is a grapheme boundary, otherwise the boundary before it (after it).
qsizetype CharacterStart(QStringView text, qsizetype pos);
qsizetype CharacterEnd(QStringView text, qsizetype pos);

// How far a word move or a word selection looks for the end of a word: a word longer than
// this (a pasted run of a million digits) ends, for them, this far from where they start,
// so that Ctrl+Right or a double click costs the same in a short word and in ten megabytes
// of digits. No word a person reads is anywhere near as long.
constexpr qsizetype kWordReach = 4096;

// Word moves as the toolkit's line edit makes them (QTextLayout's SkipWords): forward over a
// word (a run of characters that are neither blanks nor punctuation) or over a run of
// punctuation, then over the blanks after it; backward over blanks, then over such a word or
// run of punctuation. Where that would stop inside a character (a combining mark after a
// blank or a punctuation mark), they stop after the whole character (before it, backward),
// never inside it, and never where they started.
qsizetype NextWordPosition(QStringView text, qsizetype pos);
qsizetype PreviousWordPosition(QStringView text, qsizetype pos);

// The word a double click at pos selects, [start, end): as the toolkit's line edit selects
// it (the word move back from after pos, then forward, without the blanks after the word),
// widened to whole characters.
struct WordSpan {
    qsizetype start;
    qsizetype end;
};
WordSpan WordAt(QStringView text, qsizetype pos);

} // namespace lineedit
