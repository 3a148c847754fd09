/*
 * Instantiates the formula templates for Extended and adds forms that throw. Those pass a
 * formula's address to RaisingOverflow, which supplies a fresh status for each call.
 */
#include "conversion/TemperatureFormulas.h"

#include "conversion/ConversionErrors.h"

namespace conversion {

namespace {
// Throws only after the formula has finished, and only for overflow; any other flag is dropped
// with the local status.
double RaisingOverflow(double (*formula)(double, ExtendedStatus&), double argument) {
    ExtendedStatus status;
    const double result = formula(argument, status);
    if (status.overflow) {
        throw EOverflow();
    }
    return result;
}
} // namespace

double CelsiusToFahrenheit(double celsius, ExtendedStatus& status) {
    return CelsiusToFahrenheitIn<Extended>(celsius, status);
}

double FahrenheitToCelsius(double fahrenheit, ExtendedStatus& status) {
    return FahrenheitToCelsiusIn<Extended>(fahrenheit, status);
}

double DegreesCToF(double celsius) {
    return RaisingOverflow(&CelsiusToFahrenheit, celsius);
}

double DegreesFToC(double fahrenheit) {
    return RaisingOverflow(&FahrenheitToCelsius, fahrenheit);
}

} // namespace conversion
