#pragma once

#include "LayoutTree.h"

namespace forms {

// Reads a stored layout's text into its tree of objects (see FormReader.h for the format).
// Throws LayoutError with the line it could not read; layoutName names the layout there.
ObjectNode ParseLayout(const QString& text, const QString& layoutName);

} // namespace forms
