#include "conversion/NarrowToDouble.h"

#include "conversion/ConversionErrors.h"
#include "conversion/ExtendedArithmetic.h"

namespace conversion {

double NarrowToDouble(Extended value) {
    double result = 0;
    if (!TryNarrowToDouble(value, result)) {
        throw EOverflow();
    }
    return result;
}

bool TryNarrowToDouble(Extended value, double& result) {
    double narrowed = 0;
    typename ExtendedArithmetic::Status status;
    {
        const ExtendedArithmeticScope scope;
        ExtendedArithmetic arithmetic = ToArithmetic(value);
        PinInScope(arithmetic);
        narrowed = ToDouble(arithmetic, status);
        PinInScope(narrowed);
    }
    // A finite value that becomes an infinity overflowed.
    if (status.overflow || (__builtin_isinf(narrowed) && value.IsFinite())) {
        return false;
    }
    result = narrowed;
    return true;
}

} // namespace conversion
