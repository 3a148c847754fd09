#include "conversion/ConvertText.h"

#include "conversion/ConversionErrors.h"
#include "conversion/DecimalDigits.h"
#include "conversion/Extended.h"
#include "conversion/NativeExtended.h"
#include "conversion/NumberScan.h"
#include "conversion/ScannedValue.h"
#include "conversion/TemperatureFormulas.h"

#include <array>
#include <cstddef>

namespace conversion {

static_assert(kConvertedTextRoom >= kDecimalTextRoom);

namespace {

template <class Number>
double ApplyFormula(Direction direction, double value, typename Number::Status& status) {
    return direction == Direction::CelsiusToFahrenheit
               ? CelsiusToFahrenheitIn<Number>(value, status)
               : FahrenheitToCelsiusIn<Number>(value, status);
}

// The conversion of a scanned number in Extended, exact for every value: the converted double,
// or the failure.
Outcome ConvertInExtended(Direction direction, const ScannedNumber& scanned, double& converted) {
    Extended parsed;
    if (!ValueOfScannedNumber(scanned, parsed)) {
        return Outcome::NotANumber;
    }
    ExtendedStatus status;
    const double value = ToDouble(parsed, status);
    if (status.overflow) {
        return Outcome::Overflow;
    }
    converted = ApplyFormula<Extended>(direction, value, status);
    return status.overflow ? Outcome::Overflow : Outcome::Converted;
}

// The text of a conversion's outcome: the converted value or the failure's message.
void AppendOutcomeText(Outcome outcome, double converted, std::string_view source, char separator,
                       std::string& result) {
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
}

#ifdef QUINDREL_NATIVE_EXTENDED
// The same steps on the processor's extended arithmetic, which gives Extended's bits as long as
// every operand and result is a normal number. That is checked at three points; where a value
// strays from the normal range, nullptr is returned with nothing written, and Extended does the
// conversion. Why three checks are enough:
// - Parsing grows an accumulator from its first digit on (an overflow leaves an infinity, which
//   stays one), then multiplies it up to the value or divides it down to it; rounding to
//   nearest is monotonic, so every step lies between the accumulator and the value. A normal
//   value (not zero, denormal, infinite or a NaN) means every step was normal.
// - A normal double, converted: times 9, divided by 5, then 32 added (or 32 subtracted, times
//   5, divided by 9) stays far inside the extended range; the sum is either exactly zero or
//   far above the extended denormals. An overflow of the result gives an infinity.
// - Formatting scales a nonzero double's magnitude to about 10^18, every step between the two.
// Everything it calls is inlined into it: the digits and the text then follow the arithmetic
// without calls in between, which measures a few per cent faster over a batch of lines.
[[gnu::flatten]] char* WriteInNative(Direction direction, const ScannedNumber& scanned,
                                     char separator, char* out) {
    NativeExtended parsed;
    ValueOfScannedNumber(scanned, parsed); // raises no flags: the range checks below stand in
    if (!parsed.IsNormal()) {
        return nullptr;
    }
    UncheckedStatus status;
    const double value = ToDouble(parsed, status);
    if (!__builtin_isnormal(value)) {
        return nullptr;
    }
    const double converted = ApplyFormula<NativeExtended>(direction, value, status);
    if (converted != 0 && !__builtin_isnormal(converted)) {
        return nullptr;
    }
    return WriteNumberTextIn(NativeExtended::FromDouble(converted), separator, out);
}
#endif

// The converted text of a source at `out`, or nullptr; the one path of ConvertText and
// WriteConvertedText.
char* WriteConverted(Direction direction, std::string_view source, char separator, char* out,
                     Outcome& outcome) {
    ScannedNumber scanned;
    if (!ScanNumberText(source, separator, scanned)) {
        outcome = Outcome::NotANumber;
        return nullptr;
    }
#ifdef QUINDREL_NATIVE_EXTENDED
    if (NativeExtendedUsable()) {
        if (char* end = WriteInNative(direction, scanned, separator, out)) {
            outcome = Outcome::Converted;
            return end;
        }
    }
#endif
    double converted = 0;
    outcome = ConvertInExtended(direction, scanned, converted);
    if (outcome != Outcome::Converted) {
        return nullptr;
    }
    return WriteNumberTextIn(Extended::FromDouble(converted), separator, out);
}

} // namespace

Outcome ConvertText(Direction direction, std::string_view source, char separator,
                    std::string& result) {
    result.clear();
    std::array<char, kConvertedTextRoom> buffer;
    Outcome outcome = Outcome::Converted;
    if (const char* end = WriteConverted(direction, source, separator, buffer.data(), outcome)) {
        result.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    } else {
        AppendOutcomeText(outcome, 0, source, separator, result);
    }
    return outcome;
}

char* WriteConvertedText(Direction direction, std::string_view source, char separator,
                         ConvertedTextRoom out) {
    Outcome outcome = Outcome::Converted;
    return WriteConverted(direction, source, separator, out.data(), outcome);
}

void RaiseConversionFailure(Outcome failure, std::string_view source) {
    if (failure == Outcome::Overflow) {
        throw EOverflow();
    }
    throw EConvertError(source);
}

} // namespace conversion
