#include "conversion/ConvertText.h"

#include "conversion/ConversionErrors.h"
#include "conversion/DecimalDigits.h"
#include "conversion/Extended.h"
#include "conversion/NativeExtended.h"
#include "conversion/NumberScan.h"
#include "conversion/ScannedValue.h"
#include "conversion/TemperatureFormulas.h"

namespace conversion {

namespace {

template <class Number>
double ApplyFormula(Direction direction, double value, typename Number::Status& status) {
    return direction == Direction::CelsiusToFahrenheit
               ? CelsiusToFahrenheitIn<Number>(value, status)
               : FahrenheitToCelsiusIn<Number>(value, status);
}

// The conversion of a scanned number in Extended: exact for every value.
Outcome ConvertInExtended(Direction direction, const ScannedNumber& scanned,
                          std::string_view source, char separator, std::string& result) {
    Extended parsed;
    if (!ValueOfScannedNumber(scanned, parsed)) {
        AppendNotANumberMessage(source, result);
        return Outcome::NotANumber;
    }
    ExtendedStatus status;
    const double value = ToDouble(parsed, status);
    if (status.overflow) {
        result = kOverflowMessage;
        return Outcome::Overflow;
    }
    const double converted = ApplyFormula<Extended>(direction, value, status);
    if (status.overflow) {
        result = kOverflowMessage;
        return Outcome::Overflow;
    }
    AppendNumberTextIn(Extended::FromDouble(converted), separator, result);
    return Outcome::Converted;
}

#ifdef QUINDREL_NATIVE_EXTENDED
// The same steps on the processor's extended arithmetic, which gives Extended's bits as long as
// every operand and result is a normal number; that is checked at three points, and false is
// returned, with nothing written, for a value that strays from the normal range, so that
// Extended does the conversion. Why three checks are enough:
// - Parsing multiplies an accumulator of at least 1 up to the value, or divides it down to
//   it; rounding to nearest is monotonic, so every step lies between the accumulator and the
//   value, and an overflow would have left an infinity. A normal value (not zero, denormal or
//   infinite) means every step was normal.
// - A normal double, converted: times 9, divided by 5, then 32 added (or 32 subtracted, times
//   5, divided by 9) stays far inside the extended range; the sum is either exactly zero or
//   far above the extended denormals. An overflow of the result gives an infinity.
// - Formatting scales a nonzero double's magnitude to about 10^18, every step between the two.
bool ConvertInNative(Direction direction, const ScannedNumber& scanned, char separator,
                     std::string& result) {
    NativeExtended parsed;
    ValueOfScannedNumber(scanned, parsed); // raises no flags: the range checks below stand in
    if (!parsed.IsNormal()) {
        return false;
    }
    UncheckedStatus status;
    const double value = ToDouble(parsed, status);
    if (!__builtin_isnormal(value)) {
        return false;
    }
    const double converted = ApplyFormula<NativeExtended>(direction, value, status);
    if (converted != 0 && !__builtin_isnormal(converted)) {
        return false;
    }
    AppendNumberTextIn(NativeExtended::FromDouble(converted), separator, result);
    return true;
}
#endif

} // namespace

Outcome ConvertText(Direction direction, std::string_view source, char separator,
                    std::string& result) {
    result.clear();
    ScannedNumber scanned;
    if (!ScanNumberText(source, separator, scanned)) {
        AppendNotANumberMessage(source, result);
        return Outcome::NotANumber;
    }
#ifdef QUINDREL_NATIVE_EXTENDED
    if (NativeExtendedUsable() && ConvertInNative(direction, scanned, separator, result)) {
        return Outcome::Converted;
    }
#endif
    return ConvertInExtended(direction, scanned, source, separator, result);
}

Outcome ConvertTextInExtended(Direction direction, std::string_view source, char separator,
                              std::string& result) {
    result.clear();
    ScannedNumber scanned;
    if (!ScanNumberText(source, separator, scanned)) {
        AppendNotANumberMessage(source, result);
        return Outcome::NotANumber;
    }
    return ConvertInExtended(direction, scanned, source, separator, result);
}

void RaiseConversionFailure(Outcome failure, std::string_view source) {
    if (failure == Outcome::Overflow) {
        throw EOverflow();
    }
    throw EConvertError(source);
}

} // namespace conversion
