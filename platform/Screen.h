#pragma once

namespace platform {

// The resolution that stored layouts are scaled to: the primary screen's logical dots per
// inch, or 96 without a screen.
int ScreenPixelsPerInch();

} // namespace platform
