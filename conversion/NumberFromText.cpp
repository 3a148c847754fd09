/*
 * Turns text into an extended value in two steps, a scan that splits it into parts without
 * arithmetic, then the computation inside a rounding scope; the throwing form wraps the one
 * returning false.
 */
#include "conversion/ConversionErrors.h"
#include "conversion/ExtendedArithmetic.h"
#include "conversion/NumberScan.h"
#include "conversion/NumberText.h"
#include "conversion/ScannedValue.h"

#include <string_view>

namespace conversion {

ExtendedValue NumberFromText(const std::string& text, char separator) {
    ExtendedValue value;
    if (!TryNumberFromText(text, separator, value)) {
        throw EConvertError(text);
    }
    return value;
}

[[gnu::flatten]] bool TryNumberFromText(std::string_view text, char separator,
                                        ExtendedValue& value) {
    ScannedNumber scanned;
    if (!ScanNumberText(text, separator, scanned)) {
        return false;
    }
    // The digits are read from the text after the scope begins.
    ExtendedValue parsed;
    bool valid = false;
    {
        const ExtendedArithmeticScope scope;
        valid = ValueOfScannedNumber(scanned, parsed);
        scope.Pin(parsed);
    }
    if (valid) {
        // Assigned only on success, so text that fails at either step leaves the caller's value
        // unchanged.
        value = parsed;
    }
    return valid;
}

} // namespace conversion
