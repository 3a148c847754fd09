#include "conversion/TemperatureFormulas.h"

#include "conversion/Extended.h"
#include "conversion/NarrowToDouble.h"

namespace conversion {

namespace {
constexpr Extended kFive = Extended::FromUnsigned(5);
constexpr Extended kNine = Extended::FromUnsigned(9);
constexpr Extended kThirtyTwo = Extended::FromUnsigned(32);
} // namespace

double DegreesCToF(double celsius) {
    ExtendedStatus status;
    Extended value = Extended::FromDouble(celsius);
    value = Multiply(value, kNine, status);
    value = Divide(value, kFive, status);
    value = Add(value, kThirtyTwo, status);
    return NarrowToDouble(value);
}

double DegreesFToC(double fahrenheit) {
    ExtendedStatus status;
    Extended value = Extended::FromDouble(fahrenheit);
    value = Subtract(value, kThirtyTwo, status);
    value = Multiply(value, kFive, status);
    value = Divide(value, kNine, status);
    return NarrowToDouble(value);
}

} // namespace conversion
