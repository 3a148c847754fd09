/*
 * Works through one text in a line of steps: scan it, take its value as an Extended, narrow that
 * to a double, run the formula in Extended and widen the double it gives for writing. A step that
 * fails ends the path with its Outcome. That Outcome alone picks what the string receives.
 */
#include "ConvertTextInExtended.h"

#include "conversion/ConversionErrors.h"
#include "conversion/DecimalDigits.h"
#include "conversion/Extended.h"
#include "conversion/NumberScan.h"
#include "conversion/ScannedValue.h"
#include "conversion/TemperatureFormulas.h"

namespace conversion::testing {

namespace {

// The converted double of a scanned number, or the failure.
Outcome ConvertScanned(Direction direction, const ScannedNumber& scanned, double& converted) {
    Extended parsed;
    if (!ValueOfScannedNumber(scanned, parsed)) {
        return Outcome::NotANumber;
    }
    ExtendedStatus status;
    const double value = ToDouble(parsed, status);
    // Stops a number beyond the double range before the formula: 1E499 fits an Extended but no
    // double.
    if (status.overflow) {
        return Outcome::Overflow;
    }
    converted = direction == Direction::CelsiusToFahrenheit
                    ? CelsiusToFahrenheitIn<Extended>(value, status)
                    : FahrenheitToCelsiusIn<Extended>(value, status);
    return status.overflow ? Outcome::Overflow : Outcome::Converted;
}

} // namespace

Outcome ConvertTextInExtended(Direction direction, std::string_view source, char separator,
                              std::string& result) {
    // The Append calls add to the string, so older text must go first; source must not view this
    // same string.
    result.clear();
    ScannedNumber scanned;
    double converted = 0;
    const Outcome outcome = ScanNumberText(source, separator, scanned)
                                ? ConvertScanned(direction, scanned, converted)
                                : Outcome::NotANumber;
    switch (outcome) {
    case Outcome::Converted:
        AppendNumberTextIn(Extended::FromDouble(converted), separator, result);
        break;
    case Outcome::NotANumber:
        AppendNotANumberMessage(source, result);
        break;
    case Outcome::Overflow:
        result = kOverflowMessage;
        break;
    }
    return outcome;
}

} // namespace conversion::testing
