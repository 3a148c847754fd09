#include "LayoutValues.h"

#include "LayoutError.h"
#include "forms/stored/SystemColors.h"

#include <map>

namespace forms {

void FailLayout(const QString& layout, int line, const QString& problem) {
    throw LayoutError(layout, line, problem);
}

int IntegerValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Integer) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a whole number").arg(p.name));
    }
    return p.value.integer;
}

bool BooleanValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind == LayoutValue::Kind::Identifier) {
        if (p.value.text == QStringLiteral("True")) {
            return true;
        }
        if (p.value.text == QStringLiteral("False")) {
            return false;
        }
    }
    FailLayout(layout, p.line, QStringLiteral("%1 needs True or False").arg(p.name));
}

QString TextValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::String) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a quoted text").arg(p.name));
    }
    return p.value.text;
}

QStringList SetValue(const PropertyLine& p, const QString& layout) {
    if (p.value.kind != LayoutValue::Kind::Set) {
        FailLayout(layout, p.line, QStringLiteral("%1 needs a set").arg(p.name));
    }
    return p.value.items;
}

std::optional<QColor> NamedColor(const QString& name) {
    static const std::map<QString, QColor> colors{
        {QStringLiteral("clBtnFace"), clBtnFace},
        {QStringLiteral("clBtnHighlight"), clBtnHighlight},
        {QStringLiteral("clBtnShadow"), clBtnShadow},
        {QStringLiteral("cl3DDkShadow"), cl3DDkShadow},
        {QStringLiteral("cl3DLight"), cl3DLight},
        {QStringLiteral("clBtnText"), clBtnText},
        {QStringLiteral("clWindow"), clWindow},
        {QStringLiteral("clWindowText"), clWindowText},
        {QStringLiteral("clWindowFrame"), clWindowFrame},
        {QStringLiteral("clHighlight"), clHighlight},
        {QStringLiteral("clHighlightText"), clHighlightText},
        {QStringLiteral("clGrayText"), clGrayText},
        {QStringLiteral("clMenuText"), clMenuText},
        {QStringLiteral("clInfoBk"), clInfoBk},
        {QStringLiteral("clInfoText"), clInfoText},
        {QStringLiteral("clWhite"), QColor(255, 255, 255)},
        {QStringLiteral("clBlack"), QColor(0, 0, 0)},
    };
    const auto found = colors.find(name);
    return found == colors.end() ? std::nullopt : std::optional<QColor>(found->second);
}

} // namespace forms
