/*
 * Splits number text into sign, integer digits, fraction digits and decimal exponent in one pass
 * from left to right, without computing the value. One index moves through the parts, shared by
 * the two helper lambdas, and the text is accepted only when it is used up.
 */
#include "conversion/NumberScan.h"

#include "conversion/DigitWords.h"

#include <cstddef>

namespace conversion {

namespace {

// Exponents are read up to the digit that brings them to this value or above.
constexpr int kExponentLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool ScanNumberText(std::string_view text, char separator, ScannedNumber& scanned) {
    const std::size_t length = text.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < length && text[i] == ' ') {
            ++i;
        }
    };
    // Eight characters at a time while there are eight, then one at a time.
    auto digitRun = [&] {
        const std::size_t start = i;
        if constexpr (kDigitWordsWork) {
            while (length - i >= 8) {
                const int count = LeadingDigitCount(LoadEightCharacters(text.data() + i));
                i += static_cast<std::size_t>(count);
                // The run ended inside this word, so the slower loop has nothing left to do.
                if (count < 8) {
                    return text.substr(start, i - start);
                }
            }
        }
        while (i < length && IsDigit(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };

    skipSpaces();
    ScannedNumber result;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    result.integerDigits = digitRun();
    bool consumed = !result.integerDigits.empty();
    if (i < length && text[i] == separator) {
        // A separator counts even without digits around it, while an empty text or a lone sign is
        // refused.
        consumed = true;
        ++i;
        result.fractionDigits = digitRun();
    }
    if (!consumed) {
        return false;
    }
    // 1.25 gives the digits 1 and 25 and the exponent -2; a following E3 makes it 1.
    result.decimalExponent = -static_cast<std::int64_t>(result.fractionDigits.size());

    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        // Stopping at the limit keeps the exponent at 4999 or less, so it cannot overflow. E12345
        // stops after 1234, and the 5 left over makes the scan fail below.
        while (i < length && IsDigit(text[i]) && exponent < kExponentLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        result.decimalExponent += negativeExponent ? -exponent : exponent;
    }

    skipSpaces();
    if (i != length) {
        return false;
    }
    // Assigned only on success, so a refused text leaves the caller's object unchanged.
    scanned = result;
    return true;
}

} // namespace conversion
