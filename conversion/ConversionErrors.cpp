#include "conversion/ConversionErrors.h"

namespace conversion {

EConvertError::EConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid floating point value") {}

EOverflow::EOverflow() : std::overflow_error("Floating point overflow") {}

} // namespace conversion
