#pragma once

namespace conversion {

// The radix character of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG) when it is
// exactly one byte long, and "." otherwise or when the locale cannot be read. The process's
// own locale is left alone. Number text is parsed and formatted with the separator its caller
// passes; each front end reads this one and keeps it.
char DecimalSeparatorOfUserLocale();

} // namespace conversion
