#include "conversion/NumberText.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace conversion {
namespace {

struct Formatted {
    double value;
    char separator;
    const char* text;
};

class NumberToTextCases : public ::testing::TestWithParam<Formatted> {};

TEST_P(NumberToTextCases, WritesTheGeneralFormat) {
    const Formatted& param = GetParam();
    EXPECT_EQ(NumberToText(ExtendedValue::FromDouble(param.value), param.separator), param.text)
        << param.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextCases,
    ::testing::Values(
        Formatted{0.0, '.', "0"}, Formatted{-0.0, '.', "0"}, Formatted{32.0, '.', "32"},
        Formatted{-40.0, '.', "-40"}, Formatted{97.88, '.', "97.88"},
        Formatted{97.88, ',', "97,88"}, Formatted{-459.67, '.', "-459.67"},
        Formatted{100.0 / 9 * 3.4, '.', "37.7777777777778"}, Formatted{0.5, '.', "0.5"},
        Formatted{0.0001, '.', "0.0001"}, Formatted{0.00012345, '.', "0.00012345"},
        Formatted{0.00001, '.', "1E-5"}, Formatted{5.55555555573998e-5, '.', "5.55555555573998E-5"},
        Formatted{-5.55555555573998e-5, ',', "-5,55555555573998E-5"},
        Formatted{123456789012345.0, '.', "123456789012345"},
        Formatted{999999999999999.0, '.', "999999999999999"}, Formatted{1e15, '.', "1E15"},
        Formatted{1.8e20, '.', "1.8E20"}, Formatted{1234567890123456.0, '.', "1.23456789012346E15"},
        // Rounding carries through every digit.
        Formatted{999999999999999.9, '.', "1E15"}, Formatted{9.999999999999999e-5, '.', "0.0001"},
        // The 18-digit intermediate rounds this one up, the exact expansion would not.
        Formatted{-65.93321039820745, '.', "-65.9332103982075"},
        Formatted{DBL_MAX, '.', "1.79769313486232E308"},
        Formatted{DBL_TRUE_MIN, '.', "4.94065645841247E-324"}, Formatted{1e-300, '.', "1E-300"},
        Formatted{9.9241610332960957e-265, '.', "9.9241610332961E-265"}),
    [](const ::testing::TestParamInfo<Formatted>& info) {
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", info.param.value);
        return quindrel::testnames::TextName(value) + "_as_" +
               quindrel::testnames::TextName(info.param.text);
    });

// Every binary exponent of the double range is shown with its right magnitude (for two
// exponents below 10^-200 the decimal exponent estimate is one too large).
TEST(NumberToText, ShowsTheRightMagnitudeOverTheDoubleRange) {
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double low = std::ldexp(1.0, exponent);
        const double high = exponent < 1023 ? std::nextafter(2 * low, 0.0) : DBL_MAX;
        for (double value : {low, high}) {
            const std::string text = NumberToText(ExtendedValue::FromDouble(value), '.');
            const long double shown = std::strtold(text.c_str(), nullptr);
            ASSERT_LE(std::fabs(shown - value), 1e-14L * value) << value << " -> " << text;
        }
    }
}

// On random doubles the shown digits are the exact value rounded to 15 digits, except where the
// exact expansion lies so close to a 16th digit of 5 that the 18-digit intermediate decides.
TEST(NumberToText, ShowsTheValueRoundedTo15Digits) {
    std::mt19937_64 random(30);
    for (int i = 0; i < 20000; ++i) {
        const double value = (random() % 2 == 0 ? -1 : 1) *
                             std::ldexp(0.5 + static_cast<double>(random() % (1ull << 52)) / 0x1p53,
                                        static_cast<int>(random() % 2000) - 1000);
        const std::string text = NumberToText(ExtendedValue::FromDouble(value), '.');

        char exact[64];
        std::snprintf(exact, sizeof exact, "%.30e", std::fabs(value));
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%.14e", std::fabs(value));
        const double shown = std::fabs(std::strtod(text.c_str(), nullptr));
        if (shown == std::strtod(rounded, nullptr)) {
            continue;
        }
        // Digits 16 to 18 of the exact expansion ("d.dddd...": digit k is at index k + 1).
        const int tail = std::atoi(std::string(exact + 16, exact + 19).c_str());
        EXPECT_TRUE(tail >= 499 && tail <= 500)
            << value << " shows " << text << ", exact " << exact;
    }
}

TEST(NumberToText, NeverCrashesOnValuesBeyondTheDoubles) {
    EXPECT_EQ(
        NumberToText(ToExtendedValue(Extended::FromBits(false, 0x7FFE, ~std::uint64_t{0})), '.'),
        "1.18973149535723E4932");
    EXPECT_EQ(NumberToText(ToExtendedValue(Extended::FromBits(true, 0, 1)), '.'),
              "-3.64519953188247E-4951");
    EXPECT_EQ(NumberToText(ToExtendedValue(Extended::Infinity(true)), '.'), "-INF");
    EXPECT_EQ(NumberToText(ToExtendedValue(Extended::DefaultNaN()), '.'), "NAN");
}

} // namespace
} // namespace conversion
