#pragma once

namespace lineedit {

// Room between the contents rectangle and the text, as the toolkit's line edit leaves it.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;

} // namespace lineedit
