#pragma once

#include "LayoutTree.h"

#include <optional>

class QWidget;

namespace forms {

// Where the stored Left, Top, Width and Height put a control, or the form.
struct StoredGeometry {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};

// Applies one of the properties every stored control has (Left, Top, Width, Height, Hint,
// ShowHint, ParentShowHint, and for controls TabOrder, TabStop, Anchors); the places go to
// geometry. False when the property is none of them.
bool ApplyCommonProperty(QWidget* widget, const PropertyLine& p, bool isForm,
                         StoredGeometry& geometry, const QString& layout);

} // namespace forms
