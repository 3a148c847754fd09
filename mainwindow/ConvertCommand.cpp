/*
 * Takes both boxes and the direction from a single reading of the radio button, so they agree,
 * then converts text to text and touches the target box only as its last step.
 */
#include "mainwindow/ConvertCommand.h"

#include "conversion/ConvertText.h"

#include <string>

namespace mainwindow {

void RunConversion(ConversionWindow& window, char separator) {
    const bool celsiusToFahrenheit = window.IsRadioButton1Checked();
    const conversion::Direction direction = celsiusToFahrenheit
                                                ? conversion::Direction::CelsiusToFahrenheit
                                                : conversion::Direction::FahrenheitToCelsius;
    const ValueBox source = celsiusToFahrenheit ? ValueBox::Edit1 : ValueBox::Edit2;
    const ValueBox target = celsiusToFahrenheit ? ValueBox::Edit2 : ValueBox::Edit1;

    const std::string text = window.Text(source);
    if (text.empty()) {
        return;
    }
    std::string result;
    const conversion::Outcome outcome = conversion::ConvertText(direction, text, separator, result);
    // The raise must not return: nothing else keeps SetText below from writing the result of a
    // failed conversion.
    if (outcome != conversion::Outcome::Converted) {
        conversion::RaiseConversionFailure(outcome, text);
    }
    window.SetText(target, result);
}

} // namespace mainwindow
