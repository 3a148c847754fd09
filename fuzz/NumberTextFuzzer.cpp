// libFuzzer target: parses any text as a number, formats what it parses and checks that the
// formatted text is well formed and reads back to the same text; and checks that the
// operations, in the build's arithmetic (the processor's extended type on x86), give the bits
// and texts of their steps taken in the exact software type.

#include "ReplayTokens.h"
#include "conversion/ConversionErrors.h"
#include "conversion/NarrowToDouble.h"
#include "conversion/NumberText.h"
#include "conversion/TemperatureFormulas.h"
#include "tests/conversion/ConversionAgainstExtended.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace conversion;

void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

void CheckFormatted(const std::string& formatted, char separator) {
    if (formatted == "-0") {
        Fail("negative zero shown", formatted);
    }
    const auto dot = formatted.find(separator);
    const auto exponent = formatted.find('E');
    const auto mantissaEnd = exponent == std::string::npos ? formatted.size() : exponent;
    if (dot != std::string::npos && formatted[mantissaEnd - 1] == '0') {
        Fail("trailing zero after the separator", formatted);
    }
    if (formatted.find('+') != std::string::npos) {
        Fail("plus sign shown", formatted);
    }
    ExtendedValue again;
    try {
        again = NumberFromText(formatted, separator);
    } catch (const EConvertError&) {
        Fail("formatted text does not read back", formatted);
    }
    if (NumberToText(again, separator) != formatted) {
        Fail("formatted text changes when read back", formatted);
    }
}

void Check(const std::string& text, char separator) {
    ExtendedValue value;
    try {
        value = NumberFromText(text, separator);
    } catch (const EConvertError&) {
        return;
    }
    if (!value.IsFinite()) {
        Fail("parsing gave a value outside the format", text);
    }
    CheckFormatted(NumberToText(value, separator), separator);
    try {
        const double narrowed = NarrowToDouble(value);
        CheckFormatted(NumberToText(ExtendedValue::FromDouble(narrowed), separator), separator);
    } catch (const EOverflow&) {
    }
}

// The operations of a conversion against their steps in the exact software type.
void CheckConversion(const std::string& text, char separator, Direction direction) {
    const std::string difference = DifferenceFromExtended(text, separator, direction);
    if (!difference.empty()) {
        Fail(difference.c_str(), text);
    }
}

} // namespace

std::vector<std::string> ReplayTokens() {
    // The last token is one character of three UTF-8 bytes, which the error message must quote
    // unchanged.
    return {"0", "1", "5",   "9",   "7",    "00000", "99999", ".",  ",",  "E", "e",           "+",
            "-", " ", "499", "500", "4999", "4932",  "4951",  "\t", "\r", "x", "\xE2\x80\xA2"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both separators are tried on the same bytes, so a text that parses with one may be refused
    // with the other.
    Check(text, '.');
    Check(text, ',');
    CheckConversion(text, '.', Direction::CelsiusToFahrenheit);
    CheckConversion(text, ',', Direction::FahrenheitToCelsius);
    return 0;
}
