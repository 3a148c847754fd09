#pragma once

#include "forms/LayoutReader.h"

namespace forms {

class TForm;

// Builds the form from its layout's tree: the root object is the form itself, whose class it
// must name; every other object is a component created through the class registry, named,
// given its properties and assigned to the form's member of that name, if the form has one.
// Then references are resolved, tab orders set, the form scaled to a screen of pixelsPerInch
// and placed, and each component's invokable Loaded() called in creation order. Throws
// LayoutError with the line that could not be built.
void BuildForm(TForm* form, const ObjectNode& root, const QString& layout, int pixelsPerInch);

} // namespace forms
