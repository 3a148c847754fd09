#include "BatchConversion.h"

#include "conversion/NarrowToDouble.h"
#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"
#include "forms/ErrorMessage.h"

#include <stdexcept>

namespace batch {

Outcome ConvertText(Direction direction, const std::string& text) {
    using namespace conversion;
    try {
        const double value = NarrowToDouble(NumberFromText(text));
        const double result =
            direction == Direction::CelsiusToFahrenheit ? DegreesCToF(value) : DegreesFToC(value);
        return {true, NumberToText(Extended::FromDouble(result))};
    } catch (const std::exception& error) {
        return {false, forms::ErrorMessageText(error.what())};
    }
}

bool ConvertLines(Direction direction, std::istream& input, std::ostream& output) {
    bool allConverted = true;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty()) {
            const Outcome outcome = ConvertText(direction, line);
            allConverted = allConverted && outcome.ok;
            output << (outcome.ok ? "" : "error: ") << outcome.text;
        }
        output << '\n' << std::flush;
    }
    return allConverted;
}

} // namespace batch
