/*
 * Converts the text of one box into the other, the checked radio button choosing which is the
 * source; a failure leaves the target untouched.
 */
#include "conversion/ConvertCommand.h"

#include "conversion/ConvertText.h"
#include "conversion/DecimalSeparator.h"

#include <string>

namespace conversion {

void RunConversion(ConversionWindow& window) {
    const bool celsiusToFahrenheit = window.IsRadioButton1Checked();
    const Direction direction =
        celsiusToFahrenheit ? Direction::CelsiusToFahrenheit : Direction::FahrenheitToCelsius;
    const ValueBox source = celsiusToFahrenheit ? ValueBox::Edit1 : ValueBox::Edit2;
    const ValueBox target = celsiusToFahrenheit ? ValueBox::Edit2 : ValueBox::Edit1;

    const std::string text = window.Text(source);
    // ConvertText would report an empty text as NotANumber, which would be raised below.
    if (text.empty()) {
        return;
    }
    std::string result;
    const Outcome outcome = ConvertText(direction, text, DecimalSeparator(), result);
    if (outcome != Outcome::Converted) {
        // Does not return, so the failure message in the result never reaches the target box.
        RaiseConversionFailure(outcome, text);
    }
    window.SetText(target, result);
}

} // namespace conversion
