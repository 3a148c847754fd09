#pragma once

#include "LayoutTree.h"

#include <optional>

class QObject;

namespace forms {

class TForm;

// The Font.* lines of one object, gathered before the font is made.
struct StoredFontGroup {
    std::optional<QString> name;
    std::optional<int> height;
    QStringList style;
    bool stored = false;
};

// Takes one Font.* line (Name, Height, Style, Color, Charset) into font.
void ReadFontPart(const PropertyLine& p, StoredFontGroup& font, const QString& layout);

// The form's font: every control uses it, and so do message boxes.
void ApplyFormFont(TForm* form, const StoredFontGroup& font);

// A control's own font, through its Font property where it has one; a class that ignores
// stored fonts keeps its own. line is where the font was stored.
void ApplyControlFont(QObject* object, const StoredFontGroup& font, int line,
                      const QString& layout);

} // namespace forms
