#pragma once

#include "SameBits.h"

#include "conversion/DecimalDigits.h"
#include "conversion/NarrowToDouble.h"
#include "conversion/NumberScan.h"
#include "conversion/NumberText.h"
#include "conversion/ScannedValue.h"
#include "conversion/TemperatureFormulas.h"

#include <bit>
#include <cstdint>
#include <string>

namespace conversion {

// The operations of a conversion in the build's arithmetic (the processor's extended type on
// x86) against their steps taken in Extended, the exact software type, for one text: parsing,
// formatting, narrowing, the direction's formula and its result's text. Empty where they agree;
// otherwise what differs first, as a failed test or the fuzz target shows it.
inline std::string DifferenceFromExtended(const std::string& text, char separator,
                                          Direction direction) {
    ScannedNumber scanned;
    Extended exact;
    const bool exactValid =
        ScanNumberText(text, separator, scanned) && ValueOfScannedNumber(scanned, exact);
    ExtendedValue parsed;
    if (TryNumberFromText(text, separator, parsed) != exactValid) {
        return "parsed in one arithmetic only";
    }
    if (!exactValid) {
        return {};
    }
    if (!SameBits(ToExtended(parsed), exact)) {
        return Describe(ToExtended(parsed)) + ", in Extended " + Describe(exact);
    }
    std::string exactText;
    AppendNumberTextIn(exact, separator, exactText);
    if (NumberToText(parsed, separator) != exactText) {
        return "its text " + NumberToText(parsed, separator) + ", in Extended " + exactText;
    }
    ExtendedStatus status;
    const double exactValue = ToDouble(exact, status);
    double value = 0;
    if (TryNarrowToDouble(parsed, value) == status.overflow ||
        (!status.overflow &&
         std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(exactValue))) {
        return "narrowed differently";
    }
    if (status.overflow) {
        return {};
    }
    const bool toF = direction == Direction::CelsiusToFahrenheit;
    ExtendedStatus exactStatus;
    ExtendedStatus formulaStatus;
    const double expected = toF ? CelsiusToFahrenheitIn<Extended>(value, exactStatus)
                                : FahrenheitToCelsiusIn<Extended>(value, exactStatus);
    const double result =
        toF ? CelsiusToFahrenheit(value, formulaStatus) : FahrenheitToCelsius(value, formulaStatus);
    std::string expectedText;
    AppendNumberTextIn(Extended::FromDouble(expected), separator, expectedText);
    if (formulaStatus.overflow != exactStatus.overflow ||
        std::bit_cast<std::uint64_t>(result) != std::bit_cast<std::uint64_t>(expected) ||
        NumberToText(ExtendedValue::FromDouble(result), separator) != expectedText) {
        return toF ? "Celsius to Fahrenheit differs" : "Fahrenheit to Celsius differs";
    }
    return {};
}

} // namespace conversion
