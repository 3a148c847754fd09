#pragma once

#include "LayoutTree.h"

#include <QColor>
#include <optional>

namespace forms {

// A property line's value read as the type its property needs. A value of another kind fails
// the layout (LayoutError) at the property's line; layout names the layout there.

[[noreturn]] void FailLayout(const QString& layout, int line, const QString& problem);

int IntegerValue(const PropertyLine& p, const QString& layout);
bool BooleanValue(const PropertyLine& p, const QString& layout); // True or False
QString TextValue(const PropertyLine& p, const QString& layout);
QStringList SetValue(const PropertyLine& p, const QString& layout);

// The colour a system colour's name (clBtnFace) or clWhite or clBlack stands for; nothing
// for any other name.
std::optional<QColor> NamedColor(const QString& name);

} // namespace forms
