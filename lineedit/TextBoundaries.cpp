#include "lineedit/TextBoundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace lineedit {

namespace {

// How far around a position the grapheme rules look at first. A boundary found at the edge of
// that window, where the text goes on, may lie inside a longer character (a base with dozens
// of combining marks): the window doubles until the boundary is inside it or at the text's
// edge, so a character is never split and the cost follows its length, not the text's.
constexpr qsizetype kLookAround = 64;

// A window start that does not split a surrogate pair.
qsizetype WindowStart(QStringView text, qsizetype from) {
    from = std::max<qsizetype>(0, from);
    if (from > 0 && from < text.size() && text[from].isLowSurrogate()) {
        --from;
    }
    return from;
}

// The grapheme rules over the characters within reach of pos, set at pos.
struct GraphemesAround {
    GraphemesAround(QStringView text, qsizetype pos, qsizetype reach)
        : start(WindowStart(text, pos - reach)), end(std::min(text.size(), pos + reach)),
          finder(QTextBoundaryFinder::Grapheme, text.mid(start, end - start)) {
        finder.setPosition(pos - start);
    }

    qsizetype start;
    qsizetype end;
    QTextBoundaryFinder finder;
};

// The boundary after pos (forward) or before it, in windows growing until the one found is
// not merely the window's edge.
qsizetype BoundaryFrom(QStringView text, qsizetype pos, bool forward) {
    for (qsizetype reach = kLookAround;; reach *= 2) {
        GraphemesAround around(text, pos, reach);
        const qsizetype found =
            forward ? around.finder.toNextBoundary() : around.finder.toPreviousBoundary();
        const qsizetype at =
            found < 0 ? (forward ? around.end : around.start) : around.start + found;
        const bool windowEdge = forward ? at == around.end && around.end < text.size()
                                        : at == around.start && around.start > 0;
        if (!windowEdge) {
            return at;
        }
    }
}

// pos when it is a grapheme boundary, otherwise the boundary after it (forward) or before it.
qsizetype CharacterEdge(QStringView text, qsizetype pos, bool forward) {
    if (pos <= 0) {
        return 0;
    }
    if (pos >= text.size()) {
        return text.size();
    }
    return GraphemesAround(text, pos, kLookAround).finder.isAtBoundary()
               ? pos
               : BoundaryFrom(text, pos, forward);
}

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
    return BoundaryFrom(text, std::max<qsizetype>(0, pos), true);
}

qsizetype PreviousCharacterPosition(QStringView text, qsizetype pos) {
    if (pos <= 0) {
        return 0;
    }
    return BoundaryFrom(text, std::min(pos, text.size()), false);
}

qsizetype CharacterStart(QStringView text, qsizetype pos) {
    return CharacterEdge(text, pos, false);
}

qsizetype CharacterEnd(QStringView text, qsizetype pos) {
    return CharacterEdge(text, pos, true);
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
