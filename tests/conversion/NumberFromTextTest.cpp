/*
 * Checks the text-to-number conversion in two ways: against tables of accepted and rejected texts,
 * and against a model of its steps run in the processor's long double arithmetic. A table row
 * carries its text and separator into one parameterized test, which compares the result bit for
 * bit or the error message word for word. The random test builds a text and its parts side by
 * side, gives the parts to ReferenceParse and the text to NumberFromText, and expects the same
 * bits, or an EConvertError where the model overflowed. Comparisons with long double skip
 * themselves where the x87 format is missing.
 */
#include "MpfrPowersOfTen.h"
#include "SameBits.h"
#include "X87Reference.h"

#include "conversion/ConversionErrors.h"
#include "conversion/NarrowToDouble.h"
#include "conversion/NumberText.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <random>
#include <string>

namespace conversion {
namespace {

struct ValidText {
    const char* text;
    char separator;
    long double value;
};

// The text, and the separator where it is not ".".
std::string TextCaseName(const std::string& text, char separator) {
    return quindrel::testnames::TextName(text) +
           (separator == '.'
                ? ""
                : "_with_" + quindrel::testnames::TextName({&separator, 1}) + "_separator");
}

class NumberFromTextValid : public ::testing::TestWithParam<ValidText> {};

TEST_P(NumberFromTextValid, GivesTheValue) {
    QUINDREL_SKIP_WITHOUT_X87();
    const ValidText& param = GetParam();
    const Extended value = ToExtended(NumberFromText(param.text, param.separator));
    // Bits rather than values are compared, so the rows "-0" and "-." also check the sign of zero.
    EXPECT_TRUE(SameBits(value, testing::FromLongDouble(param.value)))
        << "\"" << param.text << "\"";
}

// Values that one rounding of the exact decimal gives, written as long double literals, which
// the compiler rounds correctly.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextValid,
    ::testing::Values(
        ValidText{"36.6", '.', 36.6L}, ValidText{"0", '.', 0.0L}, ValidText{"-0", '.', -0.0L},
        ValidText{" 5 ", '.', 5.0L}, ValidText{"   +5", '.', 5.0L}, ValidText{"-80.4", '.', -80.4L},
        ValidText{".", '.', 0.0L}, ValidText{"-.", '.', -0.0L}, ValidText{"+.", '.', 0.0L},
        ValidText{"5.", '.', 5.0L}, ValidText{".5", '.', 0.5L}, ValidText{"1e5", '.', 100000.0L},
        ValidText{"1E", '.', 1.0L}, ValidText{"1E+", '.', 1.0L}, ValidText{"1E-", '.', 1.0L},
        ValidText{".E7", '.', 0.0L}, ValidText{"1E-4999", '.', 0.0L},
        ValidText{"2.5E-0000000000003", '.', 2.5e-3L}, ValidText{"36,6", ',', 36.6L},
        ValidText{"1,", ',', 1.0L}, ValidText{"18446744073709551615", '.', 18446744073709551615.0L},
        ValidText{"18446744073709551616", '.', 18446744073709551616.0L}),
    [](const ::testing::TestParamInfo<ValidText>& info) {
        return TextCaseName(info.param.text, info.param.separator);
    });

TEST(NumberFromText, RejectsAZeroByte) {
    // The explicit length keeps the zero byte in the string; built from the bare literal it would
    // end before that byte and be the valid text "1".
    EXPECT_THROW(NumberFromText(std::string("1\0", 2), '.'), EConvertError);
}

TEST(NumberFromText, ReadsExponentsUpTo4999) {
    // 1E499 is a valid extended value, too large for a double.
    EXPECT_THROW(NarrowToDouble(NumberFromText("1E499", '.')), EOverflow);
    // Leading zeros do not use up the exponent's digits: this is 1E499 again.
    EXPECT_NO_THROW(NumberFromText("1E0000000000499", '.'));
    EXPECT_NO_THROW(NumberFromText("1E500", '.'));
    // Still finite, as the largest extended value is about 1.19E4932.
    EXPECT_NO_THROW(NumberFromText("1E4931", '.'));
    // A text of 6000 zeros after the separator and a 1 is 0 (10^-6001 vanishes).
    EXPECT_TRUE(NumberFromText("0." + std::string(6000, '0') + "1", '.').IsZero());
    // Values below the extended range become denormal without an error.
    const Extended tiny = ToExtended(NumberFromText("1E-4940", '.'));
    // Both checks are needed: zero has biased exponent 0 too, so only a nonzero value with that
    // exponent is a denormal.
    EXPECT_FALSE(tiny.IsZero());
    EXPECT_EQ(tiny.BiasedExponent(), 0);
}

struct InvalidText {
    std::string text;
    char separator;
};

class NumberFromTextInvalid : public ::testing::TestWithParam<InvalidText> {};

// Catches the error by hand because the message matters as well as the type; blanks around the
// text, as in " 1.2.3 ", must appear in the quote.
TEST_P(NumberFromTextInvalid, RaisesEConvertErrorQuotingTheWholeText) {
    const InvalidText& param = GetParam();
    try {
        NumberFromText(param.text, param.separator);
        FAIL() << "accepted \"" << param.text << "\"";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'" + param.text + "' is not a valid floating point value");
    }
}

// Some rows are well formed but too large: 1E4999 and 4933 nines both exceed the extended range,
// while 1E-4999 in the valid table quietly becomes 0. Tabs and carriage returns are rejected
// although spaces at the ends are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFromTextInvalid,
    ::testing::Values(InvalidText{"", '.'}, InvalidText{"   ", '.'}, InvalidText{"-", '.'},
                      InvalidText{"--1", '.'}, InvalidText{"1-2", '.'}, InvalidText{"1.2.3", '.'},
                      InvalidText{" 1.2.3 ", '.'}, InvalidText{"1,5", '.'},
                      InvalidText{"36.6", ','}, InvalidText{"1 000", '.'}, InvalidText{"\t1", '.'},
                      InvalidText{"1\t", '.'}, InvalidText{"1\r", '.'}, InvalidText{"E5", '.'},
                      InvalidText{"1e5e5", '.'}, InvalidText{"+-1", '.'},
                      InvalidText{"1E5000", '.'}, InvalidText{"1E49999", '.'},
                      InvalidText{"1E4999", '.'}, InvalidText{"1E+-5", '.'},
                      InvalidText{std::string(4933, '9'), '.'}, InvalidText{"0x10", '.'},
                      InvalidText{"inf", '.'}, InvalidText{"nan", '.'}, InvalidText{"１", '.'}),
    [](const ::testing::TestParamInfo<InvalidText>& info) {
        return TextCaseName(info.param.text, info.param.separator);
    });

// The parsing steps done on the x87 with MPFR's powers of ten: digits accumulated with two
// roundings each, the decimal exponent applied in three rounded steps. Returns false where
// a step overflowed.
bool ReferenceParse(const std::string& mantissa, long exponent, bool negative, long double& out) {
    // The flags are sticky, so whatever earlier arithmetic left behind must go before the final
    // check reads them.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Being volatile, it is stored after each operation, which keeps the compiler from merging or
    // precomputing the steps whose roundings and flags are wanted.
    volatile long double accumulator = 0;
    long decimalExponent = exponent;
    bool afterSeparator = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterSeparator = true;
            continue;
        }
        accumulator = accumulator * 10;
        accumulator = accumulator + (c - '0');
        // Fraction digits join the same integer and are paid back here: "12.34" with exponent 5
        // becomes 1234 with exponent 3.
        decimalExponent -= afterSeparator ? 1 : 0;
    }
    // From this magnitude on the last group would need 10^5120, beyond the long double range; up
    // to 5119 it needs at most 10^4608.
    if (decimalExponent <= -5120) {
        accumulator = 0;
    } else {
        const long magnitude = decimalExponent < 0 ? -decimalExponent : decimalExponent;
        // The three parts add up to the magnitude: 4999 splits into 7, 384 and 4608.
        const long powers[] = {magnitude % 32, 32 * ((magnitude / 32) % 16),
                               512 * (magnitude / 512)};
        for (int step = 0; step < 3; ++step) {
            if (step > 0 && powers[step] == 0) {
                continue;
            }
            const long double power = testing::MpfrPowerOfTen(powers[step]);
            // Negative exponents divide by the positive power, because 10^-n has no exact binary
            // form while small positive powers do.
            accumulator = decimalExponent < 0 ? accumulator / power : accumulator * power;
        }
    }
    out = negative ? -accumulator : accumulator;
    // An overflow in any step counts, since its flag stays set; underflow and inexact results are
    // accepted.
    return std::fetestexcept(FE_OVERFLOW | FE_INVALID) == 0;
}

TEST(NumberFromText, FollowsTheParsingStepsOnRandomTexts) {
    QUINDREL_SKIP_WITHOUT_X87();
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937_64 random(20);
    auto digits = [&](int count) {
        std::string run;
        for (int i = 0; i < count; ++i) {
            run += static_cast<char>('0' + random() % 10);
        }
        return run;
    };
    for (int i = 0; i < 20000; ++i) {
        const int lengthKind = static_cast<int>(random() % 4);
        // One kind in four may have up to 59 integer digits and another up to 59 fraction digits,
        // far more than 64 bits hold, so accumulation has to round.
        const int integerDigits = static_cast<int>(random() % (lengthKind == 0 ? 60 : 22));
        const int fractionDigits = static_cast<int>(random() % (lengthKind == 1 ? 60 : 22));
        std::string mantissa = digits(integerDigits);
        // Without integer digits the separator is always added, so the mantissa is never empty; a
        // lone "." is valid and reads as zero.
        if (random() % 4 != 0 || mantissa.empty()) {
            mantissa += "." + digits(fractionDigits);
        }
        long exponent = 0;
        std::string exponentText;
        if (random() % 2 == 0) {
            // Half the draws stay below 400, where results are mostly finite; the others reach
            // 4999, the largest exponent used, and bring in overflows and denormals.
            exponent = static_cast<long>(random() % (random() % 2 == 0 ? 400 : 5000));
            const bool negativeExponent = random() % 2 == 0;
            exponentText = (random() % 2 == 0 ? "E" : "e") +
                           std::string(negativeExponent ? "-" : "+") + std::to_string(exponent);
            // The text already holds the sign and the magnitude; only the model's copy is negated.
            exponent = negativeExponent ? -exponent : exponent;
        }
        const bool negative = random() % 2 == 0;
        const std::string text = (negative ? "-" : "") + mantissa + exponentText;

        long double expected = 0;
        const bool valid = ReferenceParse(mantissa, exponent, negative, expected);
        if (!valid) {
            EXPECT_THROW(NumberFromText(text, '.'), EConvertError) << text;
            continue;
        }
        Extended value;
        ASSERT_NO_THROW(value = ToExtended(NumberFromText(text, '.'))) << text;
        EXPECT_TRUE(SameBits(value, testing::FromLongDouble(expected))) << text;
    }
}

} // namespace
} // namespace conversion
