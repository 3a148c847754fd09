#pragma once

#include <stdexcept>
#include <string>

namespace conversion {

// A text that is not a number. The message quotes the whole text unchanged.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& text);
};

// A value too large for a double.
class EOverflow : public std::overflow_error {
public:
    EOverflow();
};

} // namespace conversion
