#pragma once

#include <QFont>
#include <QString>

namespace forms {

// The installed font that stands in for a font named in a stored layout. The layout names
// "MS Sans Serif" or "Tahoma" with a negative height (the character height in pixels, -11
// being 8 points at 96 dpi). Both map to WenQuanYi Micro Hei, which has Latin and Chinese
// glyphs and measures a text height of 13 pixels for a character height of 11.
QFont StoredFont(const QString& name, int height);

// The family every stored font name maps to.
QString MappedFontFamily();

} // namespace forms
