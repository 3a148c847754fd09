#pragma once

namespace conversion {

// Celsius to Fahrenheit: c * 9 / 5 + 32, each step rounded to the extended format, the result
// rounded to a double. A result beyond the double range raises EOverflow.
double DegreesCToF(double celsius);

// Fahrenheit to Celsius: (f - 32) * 5 / 9, each step rounded to the extended format, the result
// rounded to a double.
double DegreesFToC(double fahrenheit);

} // namespace conversion
