#pragma once

#include "mainwindow/ConversionWindow.h"

namespace mainwindow {

// The convert command: reads the source box of the chosen direction, converts its number and
// writes the result into the other box. An empty source box changes nothing. Failures leave as
// EConvertError (not a number) or EOverflow (beyond the double range), with the target box
// unchanged. Number text is read and written with `separator` as the decimal separator.
void RunConversion(ConversionWindow& window, char separator);

} // namespace mainwindow
