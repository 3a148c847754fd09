#include "conversion/NarrowToDouble.h"

#include "conversion/ConversionErrors.h"

namespace conversion {

double NarrowToDouble(Extended value) {
    ExtendedStatus status;
    const double result = ToDouble(value, status);
    if (status.overflow) {
        throw EOverflow();
    }
    return result;
}

} // namespace conversion
