#include "conversion/ConvertCommand.h"

#include "conversion/NarrowToDouble.h"
#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"

#include <string>

namespace conversion {

void RunConversion(ConversionWindow& window) {
    const bool celsiusToFahrenheit = window.IsRadioButton1Checked();
    const ValueBox source = celsiusToFahrenheit ? ValueBox::Edit1 : ValueBox::Edit2;
    const ValueBox target = celsiusToFahrenheit ? ValueBox::Edit2 : ValueBox::Edit1;

    const std::string text = window.Text(source);
    if (text.empty()) {
        return;
    }
    const double value = NarrowToDouble(NumberFromText(text));
    const double result = celsiusToFahrenheit ? DegreesCToF(value) : DegreesFToC(value);
    window.SetText(target, NumberToText(Extended::FromDouble(result)));
}

} // namespace conversion
