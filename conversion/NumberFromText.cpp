/*
 * Chains the scan of the text to the computation of its value, and either step can reject it; the
 * throwing form wraps the other.
 */
#include "conversion/ConversionErrors.h"
#include "conversion/NumberScan.h"
#include "conversion/NumberText.h"
#include "conversion/ScannedValue.h"

#include <string_view>

namespace conversion {

Extended NumberFromText(const std::string& text, char separator) {
    Extended value;
    if (!TryNumberFromText(text, separator, value)) {
        throw EConvertError(text);
    }
    return value;
}

bool TryNumberFromText(std::string_view text, char separator, Extended& value) {
    ScannedNumber scanned;
    // A failed scan skips the conversion.
    return ScanNumberText(text, separator, scanned) && ValueOfScannedNumber(scanned, value);
}

} // namespace conversion
