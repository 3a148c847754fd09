#pragma once

#include "conversion/Extended.h"

namespace conversion {

// Rounds an extended value to a double (to nearest, ties to even); a value beyond the double
// range raises EOverflow instead of becoming an infinity.
double NarrowToDouble(Extended value);
// The same without raising: false for a value beyond the double range, `result` being left
// alone.
bool TryNarrowToDouble(Extended value, double& result);

} // namespace conversion
