#pragma once

namespace platform {

// The resolution that stored layouts are scaled to: the primary screen's logical dots per
// inch, unless a resolution was set with SetScreenPixelsPerInch (0 goes back to the screen's).
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixelsPerInch);

} // namespace platform
