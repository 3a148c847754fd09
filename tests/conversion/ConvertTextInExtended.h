#pragma once

#include "conversion/ConvertText.h"

#include <string>
#include <string_view>

namespace conversion::testing {

// ConvertText done in Extended alone, never on the processor's own arithmetic, which
// ConvertText uses where it gives the same bits: the two give the same outcome and text for
// every source. The tests compare the two, and the benchmark measures what the processor's
// arithmetic saves.
Outcome ConvertTextInExtended(Direction direction, std::string_view source, char separator,
                              std::string& result);

} // namespace conversion::testing
