#pragma once

#include "conversion/ExtendedArithmetic.h"

namespace conversion {

// Rounds an extended value to a double (to nearest, ties to even); a value beyond the double
// range raises EOverflow instead of becoming an infinity.
double NarrowToDouble(ExtendedValue value);
// The same without raising: false for a value beyond the double range, `result` being left
// alone.
bool TryNarrowToDouble(ExtendedValue value, double& result);

} // namespace conversion
