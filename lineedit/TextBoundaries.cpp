#include "TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace lineedit {

namespace {

// How far around a position the grapheme rules look. A cluster longer than this (a base
// with dozens of combining marks) is split at the edge of the window, which is harmless.
constexpr qsizetype kLookAround = 64;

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
        : start(WindowStart(text, pos - kLookAround)),
          end(std::min(text.size(), pos + kLookAround)),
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

qsizetype CharacterEnd(QStringView text, qsizetype pos) {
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
    const qsizetype next = around.finder.toNextBoundary();
    return next < 0 ? around.end : around.start + next;
}

namespace {

// The toolkit's word moves, one character at a time, but never past limit. They may stop
// inside a character (before a combining mark); the callers round outwards.
qsizetype WordForward(QStringView text, qsizetype pos, qsizetype limit) {
    if (pos < limit && IsPunctuation(text[pos])) {
        while (pos < limit && IsPunctuation(text[pos])) {
            ++pos;
        }
    } else {
        while (pos < limit && !IsBlank(text[pos]) && !IsPunctuation(text[pos])) {
            ++pos;
        }
    }
    while (pos < limit && IsBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

qsizetype WordBackward(QStringView text, qsizetype pos, qsizetype limit) {
    while (pos > limit && IsBlank(text[pos - 1])) {
        --pos;
    }
    if (pos > limit && IsPunctuation(text[pos - 1])) {
        while (pos > limit && IsPunctuation(text[pos - 1])) {
            --pos;
        }
    } else {
        while (pos > limit && !IsBlank(text[pos - 1]) && !IsPunctuation(text[pos - 1])) {
            --pos;
        }
    }
    return pos;
}

qsizetype ForwardLimit(QStringView text, qsizetype pos) {
    return pos + std::min(kWordReach, text.size() - pos);
}

qsizetype BackwardLimit(qsizetype pos) {
    return pos - std::min(kWordReach, pos);
}

} // namespace

qsizetype NextWordPosition(QStringView text, qsizetype pos) {
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    return CharacterEnd(text, WordForward(text, pos, ForwardLimit(text, pos)));
}

qsizetype PreviousWordPosition(QStringView text, qsizetype pos) {
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    return CharacterStart(text, WordBackward(text, pos, BackwardLimit(pos)));
}

WordSpan WordAt(QStringView text, qsizetype pos) {
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    const qsizetype next = std::min(pos + 1, text.size());
    const qsizetype start = WordBackward(text, next, BackwardLimit(next));
    qsizetype end = WordForward(text, start, ForwardLimit(text, pos));
    while (end > pos && end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return {CharacterStart(text, start), CharacterEnd(text, end)};
}

} // namespace lineedit
