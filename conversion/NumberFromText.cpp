#include "conversion/ConversionErrors.h"
#include "conversion/ExtendedArithmetic.h"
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
    if (!ScanNumberText(text, separator, scanned)) {
        return false;
    }
    ExtendedArithmetic parsed;
    bool valid = false;
    {
        const ExtendedArithmeticScope scope;
        PinInScope(scanned);
        valid = ValueOfScannedNumber(scanned, parsed);
        PinInScope(parsed);
    }
    if (valid) {
        value = FromArithmetic(parsed);
    }
    return valid;
}

} // namespace conversion
