#pragma once

#include <QString>
#include <QStringView>

namespace lineedit {

// The direction a text is laid out in, as the toolkit's line edit takes it: that of its first
// character with a strong direction outside directional isolates, left to right when none
// has one. It is kept from what each edit changed: an edit behind the character that decides
// it, or one in a text that none decides whose removed and inserted characters cannot decide
// it either, reads only those characters; so a long run of digits stays cheap to edit.
class TextDirection {
public:
    // text is the whole text after an edit that replaced removed, at position, by
    // insertedLength characters.
    void Changed(QStringView text, qsizetype position, QStringView removed,
                 qsizetype insertedLength);

    Qt::LayoutDirection Direction() const {
        return rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
    }

private:
    void Scan(QStringView text);

    // Just past the character that decides the direction; -1 when none does.
    qsizetype decidedAt_ = -1;
    bool rightToLeft_ = false;
    // Whether the text holds no isolate's opening or closing character (kept while none
    // decides the direction).
    bool withoutIsolates_ = true;
};

} // namespace lineedit
