// Eight characters at a time: the count of leading digits for every byte value in every place,
// and the value of eight digits against the plain reading of them.

#include "conversion/DigitWords.h"
#include "conversion/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace conversion {
namespace {

TEST(DigitWords, CountLeadingDigitsForEveryByteInEveryPlace) {
    if (!kDigitWordsWork) {
        GTEST_SKIP() << "digit words are used on little-endian machines only";
    }
    for (int place = 0; place < 8; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            char text[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
            text[place] = static_cast<char>(byte);
            const bool digit = byte >= '0' && byte <= '9';
            EXPECT_EQ(LeadingDigitCount(LoadEightCharacters(text)), digit ? 8 : place)
                << "byte " << byte << " in place " << place;
        }
    }
}

TEST(DigitWords, ReadEightDigits) {
    if (!kDigitWordsWork) {
        GTEST_SKIP() << "digit words are used on little-endian machines only";
    }
    std::mt19937 random(8);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t value =
            i < 10 ? static_cast<std::uint32_t>(i) * 11'111'111 : random() % 100'000'000;
        char text[9];
        std::snprintf(text, sizeof text, "%08u", value);
        EXPECT_EQ(EightDigitsValue(LoadEightCharacters(text)), value) << text;
    }
}

// The 15 digits kept of 18, rounded half up, without trailing zeros, against the same done on
// the decimal text of the number.
TEST(DecimalDigits, RoundsEighteenDigitsToFifteenAndDropsTrailingZeros) {
    std::mt19937_64 random(18);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t digits = 100'000'000'000'000'000u + random() % 900'000'000'000'000'000u;
        if (i % 3 == 0) {
            digits -= digits % 1'000'000'000; // many trailing zeros
        } else if (i % 3 == 1) {
            digits = digits / 1000 * 1000 + 499 + random() % 2; // just below or at one half
        }
        char text[32];
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(digits));
        std::string expected(text, 15);
        int exponent = 7;
        if (text[15] >= '5') {
            int place = 14;
            while (place >= 0 && expected[static_cast<std::size_t>(place)] == '9') {
                expected[static_cast<std::size_t>(place--)] = '0';
            }
            if (place < 0) {
                expected = "1" + expected.substr(0, 14);
                ++exponent;
            } else {
                ++expected[static_cast<std::size_t>(place)];
            }
        }
        expected.erase(expected.find_last_not_of('0') + 1);

        const Decimal decimal = DecimalFromLeadingDigits(digits, 7);
        EXPECT_EQ(std::string(decimal.digits.data(), static_cast<std::size_t>(decimal.count)),
                  expected)
            << text;
        EXPECT_EQ(decimal.exponent, exponent) << text;
    }
}

} // namespace
} // namespace conversion
