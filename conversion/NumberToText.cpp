/*
 * Formats extended values as text along one path: the string forms go through a stack buffer, and
 * a single writer does the conversion inside an arithmetic scope.
 */
#include "conversion/DecimalDigits.h"
#include "conversion/ExtendedArithmetic.h"
#include "conversion/NumberText.h"

#include <string>

namespace conversion {

static_assert(kNumberTextRoom >= kDecimalTextRoom);

std::string NumberToText(ExtendedValue value, char separator) {
    std::string text;
    AppendNumberText(value, separator, text);
    return text;
}

void AppendNumberText(ExtendedValue value, char separator, std::string& text) {
    std::array<char, kNumberTextRoom> buffer;
    const char* end = WriteNumberText(value, separator, buffer);
    // The length comes from the returned end, because the buffer's contents beyond it are
    // undefined.
    text.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

[[gnu::flatten]] char* WriteNumberText(ExtendedValue value, char separator, NumberTextRoom out) {
    const ExtendedArithmeticScope scope;
    scope.Pin(value);
    // The digits are stored through `out` before the scope ends.
    return WriteNumberTextIn(value, separator, out.data());
}

} // namespace conversion
