#pragma once

#include "conversion/Extended.h"

#include <sstream>
#include <string>

namespace conversion {

// Whether two extended values have the same bits, NaN payloads included: the tests' equality,
// where Compare would let zeros of either sign or two NaNs pass.
inline bool SameBits(Extended a, Extended b) {
    return a.IsNegative() == b.IsNegative() && a.BiasedExponent() == b.BiasedExponent() &&
           a.Significand() == b.Significand();
}

// An extended value as a failed comparison shows it: sign, biased exponent and significand.
inline std::string Describe(Extended v) {
    std::ostringstream out;
    out << (v.IsNegative() ? "-" : "+") << std::hex << v.BiasedExponent() << ":" << v.Significand();
    return out.str();
}

} // namespace conversion
