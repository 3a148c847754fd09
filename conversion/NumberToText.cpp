/*
 * Both text forms go through AppendNumberTextIn; the returning one appends to a new empty string,
 * so the two give identical characters.
 */
#include "conversion/DecimalDigits.h"
#include "conversion/NumberText.h"

#include <string>

namespace conversion {

std::string NumberToText(Extended value, char separator) {
    std::string text;
    AppendNumberText(value, separator, text);
    return text;
}

void AppendNumberText(Extended value, char separator, std::string& text) {
    AppendNumberTextIn(value, separator, text);
}

} // namespace conversion
