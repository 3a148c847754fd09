#pragma once

#include "conversion/Extended.h"

namespace conversion {

// Which formula a conversion applies.
enum class Direction { CelsiusToFahrenheit, FahrenheitToCelsius };

// Celsius to Fahrenheit: c * 9 / 5 + 32, each step rounded to the extended format, the result
// rounded to a double. A result beyond the double range sets `status.overflow`.
double CelsiusToFahrenheit(double celsius, ExtendedStatus& status);

// Fahrenheit to Celsius: (f - 32) * 5 / 9, each step rounded to the extended format, the result
// rounded to a double. It cannot leave the double range.
double FahrenheitToCelsius(double fahrenheit, ExtendedStatus& status);

// The same formulas raising EOverflow for a result beyond the double range.
double DegreesCToF(double celsius);
double DegreesFToC(double fahrenheit);

// The formulas in the number type `Number` (Extended, or a type with its operations).
template <class Number>
double CelsiusToFahrenheitIn(double celsius, typename Number::Status& status) {
    Number value = Number::FromDouble(celsius);
    value = Multiply(value, Number::FromUnsigned(9), status);
    value = Divide(value, Number::FromUnsigned(5), status);
    value = Add(value, Number::FromUnsigned(32), status);
    return ToDouble(value, status);
}

template <class Number>
double FahrenheitToCelsiusIn(double fahrenheit, typename Number::Status& status) {
    Number value = Number::FromDouble(fahrenheit);
    value = Subtract(value, Number::FromUnsigned(32), status);
    value = Multiply(value, Number::FromUnsigned(5), status);
    value = Divide(value, Number::FromUnsigned(9), status);
    return ToDouble(value, status);
}

} // namespace conversion
