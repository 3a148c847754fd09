/*
 * Gathers the Font.* lines of one object and then makes a single font of them. ReadFontPart is
 * called once for each line and fills the group; ApplyFormFont or ApplyControlFont follows when
 * the lines are read, with default values for a missing name or height.
 */
#include "FontProperties.h"

#include "LayoutValues.h"
#include "forms/ClassRegistry.h"
#include "forms/StoredValues.h"
#include "forms/TForm.h"

#include <QWidget>

namespace forms {

namespace {
QString FontName(const StoredFontGroup& font) {
    return font.name.value_or(QStringLiteral("MS Sans Serif"));
}

int FontHeight(const StoredFontGroup& font) {
    return font.height.value_or(-11);
}
} // namespace

void ReadFontPart(const PropertyLine& p, StoredFontGroup& font, const QString& layout) {
    // The caller has checked the prefix "Font.", whose 5 characters are dropped: "Font.Height"
    // leaves "Height".
    const QString part = p.name.mid(5);
    // Any part sets this, even Color and Charset, which are checked but not kept. An object with
    // only a Font.Color line therefore still gets a font, with the default name and height.
    font.stored = true;
    if (part == QStringLiteral("Name")) {
        font.name = TextValue(p, layout);
    } else if (part == QStringLiteral("Height")) {
        font.height = IntegerValue(p, layout);
    } else if (part == QStringLiteral("Style")) {
        font.style = SetValue(p, layout);
    } else if (part == QStringLiteral("Color")) {
        if (p.value.kind != LayoutValue::Kind::Identifier || !NamedColor(p.value.text)) {
            FailLayout(layout, p.line, QStringLiteral("Font.Color needs a colour"));
        }
        // Text colours come from the palette, which holds the same system colours.
    } else if (part == QStringLiteral("Charset")) {
        if (p.value.kind != LayoutValue::Kind::Identifier) {
            FailLayout(layout, p.line, QStringLiteral("Font.Charset needs a character set name"));
        }
        // The mapped font covers Latin and Chinese text whatever the character set.
    } else {
        FailLayout(layout, p.line, QStringLiteral("unknown property %1").arg(p.name));
    }
}

void ApplyFormFont(TForm* form, const StoredFontGroup& font) {
    form->SetStoredFont(FontName(font), FontHeight(font));
}

void ApplyControlFont(QObject* object, const StoredFontGroup& stored, int line,
                      const QString& layout) {
    // Asked first, so that a class which ignores fonts does not fail below for having none.
    if (IgnoresStoredProperty(object->metaObject(), QStringLiteral("Font"))) {
        return;
    }
    QFont font = StoredFont(FontName(stored), FontHeight(stored));
    // A style that is not in the set is switched off, not left as it was.
    font.setBold(stored.style.contains(QStringLiteral("fsBold")));
    font.setItalic(stored.style.contains(QStringLiteral("fsItalic")));
    font.setUnderline(stored.style.contains(QStringLiteral("fsUnderline")));
    font.setStrikeOut(stored.style.contains(QStringLiteral("fsStrikeOut")));
    // Property names are case-sensitive, so this finds a "Font" the class declares itself, not
    // QWidget's own "font". Such a property goes first, as the class may do more with the font
    // than setFont would.
    if (object->metaObject()->indexOfProperty("Font") >= 0) {
        if (!object->setProperty("Font", font)) {
            FailLayout(layout, line,
                       QStringLiteral("cannot set the font of %1").arg(object->objectName()));
        }
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setFont(font);
    } else {
        FailLayout(layout, line, QStringLiteral("%1 has no font").arg(object->objectName()));
    }
}

} // namespace forms
