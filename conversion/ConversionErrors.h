#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace conversion {

// The message of a text that is not a number: "'%s' is not a valid floating point value", %s
// being the whole text, every byte of it. Appended to `message`.
void AppendNotANumberMessage(std::string_view text, std::string& message);

// The message of a value too large for a double.
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// A text that is not a number. The message quotes the whole text unchanged.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);
};

// A value too large for a double.
class EOverflow : public std::overflow_error {
public:
    EOverflow();
};

} // namespace conversion
