/*
 * Turns the values of parsed property lines into the types that properties need, and colour names
 * into colours. The readers check the kind the parser recorded and convert nothing: a mismatch
 * ends in FailLayout, which throws with the layout and the property's line. NamedColor differs in
 * that it reports an unknown name by an empty result, so its caller decides what that means.
 */
#include "LayoutValues.h"

#include "LayoutError.h"
#include "forms/SystemColors.h"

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
    // Only a bare name counts, spelled exactly so: the quoted text 'True', the number 1 and the
    // name true all fail.
    if (p.value.kind == LayoutValue::Kind::Identifier) {
        if (p.value.text == QStringLiteral("True")) {
            return true;
        }
        if (p.value.text == QStringLiteral("False")) {
            return false;
        }
    }
    // FailLayout does not return, so no value is needed after it.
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

// The table maps names to members of the scheme, not to colours. It can therefore be built once
// and still give the new colours after the scheme is replaced, since the member is read from
// SystemColors() at each call.
std::optional<QColor> NamedColor(const QString& name) {
    // System colours are those in effect when the layout is read.
    static const std::map<QString, QColor SystemColorScheme::*> systemColors{
        {QStringLiteral("clBtnFace"), &SystemColorScheme::btnFace},
        {QStringLiteral("clBtnHighlight"), &SystemColorScheme::btnHighlight},
        {QStringLiteral("clBtnShadow"), &SystemColorScheme::btnShadow},
        {QStringLiteral("cl3DDkShadow"), &SystemColorScheme::dkShadow3D},
        {QStringLiteral("cl3DLight"), &SystemColorScheme::light3D},
        {QStringLiteral("clBtnText"), &SystemColorScheme::btnText},
        {QStringLiteral("clWindow"), &SystemColorScheme::window},
        {QStringLiteral("clWindowText"), &SystemColorScheme::windowText},
        {QStringLiteral("clWindowFrame"), &SystemColorScheme::windowFrame},
        {QStringLiteral("clHighlight"), &SystemColorScheme::highlight},
        {QStringLiteral("clHighlightText"), &SystemColorScheme::highlightText},
        {QStringLiteral("clGrayText"), &SystemColorScheme::grayText},
        {QStringLiteral("clMenuText"), &SystemColorScheme::menuText},
        {QStringLiteral("clInfoBk"), &SystemColorScheme::infoBk},
        {QStringLiteral("clInfoText"), &SystemColorScheme::infoText},
    };
    // White and black are fixed and belong to no scheme, so they are answered before the table is
    // searched.
    if (name == QStringLiteral("clWhite")) {
        return QColor(255, 255, 255);
    }
    if (name == QStringLiteral("clBlack")) {
        return QColor(0, 0, 0);
    }
    // The match is exact and case-sensitive: clbtnface finds nothing.
    const auto found = systemColors.find(name);
    return found == systemColors.end() ? std::nullopt
                                       : std::optional<QColor>(SystemColors().*(found->second));
}

} // namespace forms
