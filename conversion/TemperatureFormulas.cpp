#include "conversion/TemperatureFormulas.h"

#include "conversion/ConversionErrors.h"

namespace conversion {

namespace {
constexpr Extended kFive = Extended::FromUnsigned(5);
constexpr Extended kNine = Extended::FromUnsigned(9);
constexpr Extended kThirtyTwo = Extended::FromUnsigned(32);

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
    Extended value = Extended::FromDouble(celsius);
    value = Multiply(value, kNine, status);
    value = Divide(value, kFive, status);
    value = Add(value, kThirtyTwo, status);
    return ToDouble(value, status);
}

double FahrenheitToCelsius(double fahrenheit, ExtendedStatus& status) {
    Extended value = Extended::FromDouble(fahrenheit);
    value = Subtract(value, kThirtyTwo, status);
    value = Multiply(value, kFive, status);
    value = Divide(value, kNine, status);
    return ToDouble(value, status);
}

double DegreesCToF(double celsius) {
    return RaisingOverflow(&CelsiusToFahrenheit, celsius);
}

double DegreesFToC(double fahrenheit) {
    return RaisingOverflow(&FahrenheitToCelsius, fahrenheit);
}

} // namespace conversion
