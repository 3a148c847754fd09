#include "lineedit/TextDirection.h"

#include <algorithm>

namespace lineedit {

namespace {

// The character at i (a surrogate pair read as one; half of one alone as the replacement
// character, which has no direction) and the position after it.
char32_t CharacterAt(QStringView text, qsizetype i, qsizetype& next) {
    const QChar c = text[i];
    next = i + 1;
    if (c.isHighSurrogate() && next < text.size() && text[next].isLowSurrogate()) {
        return QChar::surrogateToUcs4(c, text[next++]);
    }
    return c.isSurrogate() ? char32_t{QChar::ReplacementCharacter} : char32_t{c.unicode()};
}

// Whether a character can decide the direction or open or close an isolate.
bool CanDecide(QChar::Direction direction) {
    switch (direction) {
    case QChar::DirL:
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool AnyCanDecide(QStringView text) {
    for (qsizetype i = 0, next = 0; i < text.size(); i = next) {
        if (CanDecide(QChar::direction(CharacterAt(text, i, next)))) {
            return true;
        }
    }
    return false;
}

} // namespace

void TextDirection::Changed(QStringView text, qsizetype position, QStringView removed,
                            qsizetype insertedLength) {
    if (decidedAt_ >= 0 && position >= decidedAt_) {
        return; // the deciding character and all before it stay as they were
    }
    // The inserted characters with one on either side, which may now pair with them.
    const qsizetype from = std::max<qsizetype>(position - 1, 0);
    const qsizetype to = std::min(position + insertedLength + 1, text.size());
    // In a text that none decides and that holds no isolate, what an edit removes cannot
    // matter; else the removed characters must hold none that could.
    if (decidedAt_ < 0 && (withoutIsolates_ || !AnyCanDecide(removed)) &&
        !AnyCanDecide(text.sliced(from, to - from))) {
        return; // still none decides, and no isolate came in
    }
    Scan(text);
}

void TextDirection::Scan(QStringView text) {
    decidedAt_ = -1;
    rightToLeft_ = false;
    withoutIsolates_ = true;
    int isolates = 0;
    for (qsizetype i = 0, next = 0; i < text.size(); i = next) {
        const QChar::Direction direction = QChar::direction(CharacterAt(text, i, next));
        switch (direction) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++isolates;
            withoutIsolates_ = false;
            break;
        case QChar::DirPDI:
            isolates = std::max(isolates - 1, 0);
            withoutIsolates_ = false;
            break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0) {
                rightToLeft_ = direction != QChar::DirL;
                decidedAt_ = next;
                return;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace lineedit
