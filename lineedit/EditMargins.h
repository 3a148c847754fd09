#pragma once

namespace lineedit {

// Room between the contents rectangle and the text, as the toolkit's line edit leaves it.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

} // namespace lineedit
