#include "StoredFont.h"

#include <cstdlib>

namespace forms {

QString MappedFontFamily() {
    return QStringLiteral("WenQuanYi Micro Hei");
}

QFont StoredFont(const QString& name, int height) {
    Q_UNUSED(name); // every stored name maps to the one installed family
    QFont font(MappedFontFamily());
    // A negative stored height is the character height without internal leading; the
    // mapped font's pixel size is that character height. A positive height includes the
    // internal leading, which for this family is about a sixth of the size.
    const int characterHeight = height < 0 ? -height : (height * 11 + 6) / 13;
    font.setPixelSize(characterHeight > 0 ? characterHeight : 1);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace forms
