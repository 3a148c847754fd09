/*
 * Narrows an extended value to a double in one function that reports failure by returning false,
 * which the other wraps to throw EOverflow.
 */
#include "conversion/NarrowToDouble.h"

#include "conversion/ConversionErrors.h"
#include "conversion/ExtendedArithmetic.h"

namespace conversion {

double NarrowToDouble(ExtendedValue value) {
    double result = 0;
    if (!TryNarrowToDouble(value, result)) {
        throw EOverflow();
    }
    return result;
}

bool TryNarrowToDouble(ExtendedValue value, double& result) {
    double narrowed = 0;
    ExtendedValue::Status status;
    {
        const ExtendedArithmeticScope scope;
        scope.Pin(value);
        narrowed = ToDouble(value, status);
        scope.Pin(narrowed);
    }
    // A finite value that becomes an infinity overflowed.
    if (status.overflow || (__builtin_isinf(narrowed) && value.IsFinite())) {
        // The native type's status never reports overflow, so there only the infinity test catches
        // 1e400; an infinite argument still succeeds.
        return false;
    }
    result = narrowed;
    return true;
}

} // namespace conversion
