#pragma once

#include "conversion/Extended.h"

namespace conversion {

// Celsius to Fahrenheit: c * 9 / 5 + 32, each step rounded to the extended format, the result
// rounded to a double. A result beyond the double range sets `status.overflow`.
double CelsiusToFahrenheit(double celsius, ExtendedStatus& status);

// Fahrenheit to Celsius: (f - 32) * 5 / 9, each step rounded to the extended format, the result
// rounded to a double. It cannot leave the double range.
double FahrenheitToCelsius(double fahrenheit, ExtendedStatus& status);

// The same formulas raising EOverflow for a result beyond the double range.
double DegreesCToF(double celsius);
double DegreesFToC(double fahrenheit);

} // namespace conversion
