/*
 * Runs the temperature formulas in the build's extended arithmetic and reports overflow as a
 * status flag or an exception. The throwing functions call the status ones, which share one
 * wrapper that holds the arithmetic scope around the formula.
 */
#include "conversion/TemperatureFormulas.h"

#include "conversion/ConversionErrors.h"
#include "conversion/ExtendedArithmetic.h"

namespace conversion {

namespace {

// A formula in the build's arithmetic, with the processor set for it. A finite argument whose
// result is an infinity overflowed.
template <double (*Formula)(double, ExtendedValue::Status&)>
double InExtendedValue(double argument, ExtendedStatus& status) {
    ExtendedValue::Status arithmeticStatus;
    double result = 0;
    {
        const ExtendedArithmeticScope scope;
        scope.Pin(argument);
        result = Formula(argument, arithmeticStatus);
        scope.Pin(result);
    }
    // The processor's type raises no flags, so an infinity from a finite argument counts too:
    // 1.7e308 Celsius would give about 3.06e308, beyond the largest double, about 1.8e308.
    if (arithmeticStatus.overflow || (__builtin_isinf(result) && !__builtin_isinf(argument))) {
        // Set but never cleared here, so an overflow the caller already recorded stays.
        status.overflow = true;
    }
    return result;
}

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
    return InExtendedValue<&CelsiusToFahrenheitIn<ExtendedValue>>(celsius, status);
}

double FahrenheitToCelsius(double fahrenheit, ExtendedStatus& status) {
    return InExtendedValue<&FahrenheitToCelsiusIn<ExtendedValue>>(fahrenheit, status);
}

double DegreesCToF(double celsius) {
    return RaisingOverflow(&CelsiusToFahrenheit, celsius);
}

double DegreesFToC(double fahrenheit) {
    return RaisingOverflow(&FahrenheitToCelsius, fahrenheit);
}

} // namespace conversion
