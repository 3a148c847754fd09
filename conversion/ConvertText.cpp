#include "conversion/ConvertText.h"

#include "conversion/ConversionErrors.h"
#include "conversion/Extended.h"
#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"

namespace conversion {

Outcome ConvertText(Direction direction, std::string_view source, char separator,
                    std::string& result) {
    result.clear();
    Extended parsed;
    if (!TryNumberFromText(source, separator, parsed)) {
        AppendNotANumberMessage(source, result);
        return Outcome::NotANumber;
    }
    ExtendedStatus status;
    const double value = ToDouble(parsed, status);
    if (status.overflow) {
        result = kOverflowMessage;
        return Outcome::Overflow;
    }
    const double converted = direction == Direction::CelsiusToFahrenheit
                                 ? CelsiusToFahrenheit(value, status)
                                 : FahrenheitToCelsius(value, status);
    if (status.overflow) {
        result = kOverflowMessage;
        return Outcome::Overflow;
    }
    AppendNumberText(Extended::FromDouble(converted), separator, result);
    return Outcome::Converted;
}

void RaiseConversionFailure(Outcome failure, std::string_view source) {
    if (failure == Outcome::Overflow) {
        throw EOverflow();
    }
    throw EConvertError(source);
}

} // namespace conversion
