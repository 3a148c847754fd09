#pragma once

#include "conversion/Extended.h"

namespace conversion {

// Whether two extended values have the same bits, NaN payloads included: the tests' equality,
// where Compare would let zeros of either sign or two NaNs pass.
inline bool SameBits(Extended a, Extended b) {
    return a.IsNegative() == b.IsNegative() && a.BiasedExponent() == b.BiasedExponent() &&
           a.Significand() == b.Significand();
}

} // namespace conversion
