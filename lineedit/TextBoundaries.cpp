#include "TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace forms {

namespace {

// How far around a position the grapheme rules look. A cluster longer than this (a base
// with dozens of combining marks) is split at the edge of the window, which is harmless.
constexpr qsizetype lookAround = 64;

// A window start that does not split a surrogate pair.
qsizetype WindowStart(QStringView text, qsizetype from) {
    from = std::max<qsizetype>(0, from);
    if (from > 0 && from < text.size() && text[from].isLowSurrogate()) {
        --from;
    }
    return from;
}

// The grapheme rules over the characters around pos, set at pos.
struct GraphemesAround {
    GraphemesAround(QStringView text, qsizetype pos)
        : start(WindowStart(text, pos - lookAround)), end(std::min(text.size(), pos + lookAround)),
          finder(QTextBoundaryFinder::Grapheme, text.mid(start, end - start)) {
        finder.setPosition(pos - start);
    }

    qsizetype start;
    qsizetype end;
    QTextBoundaryFinder finder;
};

bool IsBlank(QChar c) {
    return c.isSpace();
}

bool IsPunctuation(QChar c) {
    switch (c.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

} // namespace

qsizetype NextCharacterPosition(QStringView text, qsizetype pos) {
    if (pos >= text.size()) {
        return text.size();
    }
    GraphemesAround around(text, std::max<qsizetype>(0, pos));
    const qsizetype next = around.finder.toNextBoundary();
    return next < 0 ? around.end : around.start + next;
}

qsizetype PreviousCharacterPosition(QStringView text, qsizetype pos) {
    if (pos <= 0) {
        return 0;
    }
    GraphemesAround around(text, std::min(pos, text.size()));
    const qsizetype previous = around.finder.toPreviousBoundary();
    return previous < 0 ? around.start : around.start + previous;
}

qsizetype CharacterStart(QStringView text, qsizetype pos) {
    if (pos <= 0) {
        return 0;
    }
    if (pos >= text.size()) {
        return text.size();
    }
    GraphemesAround around(text, pos);
    if (around.finder.isAtBoundary()) {
        return pos;
    }
    const qsizetype previous = around.finder.toPreviousBoundary();
    return previous < 0 ? around.start : around.start + previous;
}

qsizetype NextWordPosition(QStringView text, qsizetype pos) {
    const qsizetype size = text.size();
    pos = std::clamp<qsizetype>(pos, 0, size);
    if (pos < size && IsPunctuation(text[pos])) {
        while (pos < size && IsPunctuation(text[pos])) {
            ++pos;
        }
    } else {
        while (pos < size && !IsBlank(text[pos]) && !IsPunctuation(text[pos])) {
            ++pos;
        }
    }
    while (pos < size && IsBlank(text[pos])) {
        ++pos;
    }
    return CharacterStart(text, pos);
}

qsizetype PreviousWordPosition(QStringView text, qsizetype pos) {
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    while (pos > 0 && IsBlank(text[pos - 1])) {
        --pos;
    }
    if (pos > 0 && IsPunctuation(text[pos - 1])) {
        while (pos > 0 && IsPunctuation(text[pos - 1])) {
            --pos;
        }
    } else {
        while (pos > 0 && !IsBlank(text[pos - 1]) && !IsPunctuation(text[pos - 1])) {
            --pos;
        }
    }
    return CharacterStart(text, pos);
}

WordSpan WordAt(QStringView text, qsizetype pos) {
    const qsizetype next = std::min(pos + 1, text.size());
    const qsizetype start = PreviousWordPosition(text, next);
    qsizetype end = NextWordPosition(text, start);
    while (end > pos && end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return {start, end};
}

} // namespace forms
