#pragma once

namespace conversion {

// The decimal separator shared by parsing and formatting number text. It starts as ".".
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator to the radix character of the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG) when it is exactly one byte long, and to "." otherwise or when the locale cannot be
// read. The process's own locale is left alone.
void ReadDecimalSeparatorFromLocale();

} // namespace conversion
