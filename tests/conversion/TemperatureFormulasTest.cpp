/*
 * Checks the two temperature conversions at three levels: fixed reference points, the edges of the
 * double range, and a long seeded run against the same steps done on the x87. Results are mostly
 * compared as bytes, since the last bit depends on intermediate steps keeping 64 bits of
 * significand. Only the random comparison needs the hardware format; the other tests run
 * everywhere.
 */
#include "X87Reference.h"

#include "conversion/ConversionErrors.h"
#include "conversion/TemperatureFormulas.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace conversion {
namespace {

struct FormulaCase {
    double (*formula)(double);
    double argument;
    double result;
};

class TemperatureFormulaCases : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(TemperatureFormulaCases, GiveTheStatedResults) {
    const FormulaCase& param = GetParam();
    const double result = param.formula(param.argument);
    // Comparing bytes tells zeros of either sign apart, which == would not: 32 degrees Fahrenheit
    // has to give +0, not -0.
    EXPECT_EQ(std::memcmp(&result, &param.result, sizeof result), 0)
        << param.argument << " gave " << result << ", expected " << param.result;
}

INSTANTIATE_TEST_SUITE_P(
    ReferencePoints, TemperatureFormulaCases,
    ::testing::Values(FormulaCase{&DegreesCToF, 0, 32}, FormulaCase{&DegreesCToF, 100, 212},
                      FormulaCase{&DegreesCToF, -40, -40}, FormulaCase{&DegreesCToF, 37, 98.6},
                      FormulaCase{&DegreesCToF, 36.6, 97.88},
                      FormulaCase{&DegreesCToF, -273.15, -459.66999999999996},
                      FormulaCase{&DegreesCToF, 0.1, 32.18}, FormulaCase{&DegreesCToF, -0.0, 32},
                      FormulaCase{&DegreesFToC, 32, 0}, FormulaCase{&DegreesFToC, 212, 100},
                      FormulaCase{&DegreesFToC, 98.6, 37},
                      FormulaCase{&DegreesFToC, 100, 37.77777777777778},
                      FormulaCase{&DegreesFToC, 0, -17.77777777777778},
                      FormulaCase{&DegreesFToC, 50, 10}, FormulaCase{&DegreesFToC, -40, -40},
                      FormulaCase{&DegreesFToC, -459.67, -273.15000000000003}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) {
        // Seventeen significant digits tell any two different doubles apart, and the longest such
        // text, 24 characters, fits the buffer with its terminator.
        char argument[32];
        std::snprintf(argument, sizeof argument, "%.17g", info.param.argument);
        return std::string(info.param.formula == &DegreesCToF ? "CToF_" : "FToC_") +
               quindrel::testnames::TextName(argument);
    });

TEST(TemperatureFormulas, DifferFromADoubleOnlyComputation) {
    // In doubles alone (-80.4 - 32) * 5 / 9 gives the double just above this one.
    volatile double inDoubles = -80.4;
    // The volatile variable makes this run in double arithmetic instead of being folded. The
    // result is near -62.44, so stepping towards -100 below means one double further from zero.
    inDoubles = (inDoubles - 32) * 5 / 9;
    const double extended = DegreesFToC(-80.4);
    EXPECT_NE(extended, inDoubles);
    EXPECT_EQ(extended, std::nextafter(inDoubles, -100.0));
}

// 1e308 * 9 / 5 is 1.8e308, just above DBL_MAX (about 1.7977e308), while 9.98e307 gives about
// 1.796e308 and fits. In the other direction DBL_MAX * 5 exceeds the doubles only midway: the
// final result is about 9.987e307, so nothing may be thrown.
TEST(TemperatureFormulas, OverflowOnlyCelsiusToFahrenheitBeyondTheDoubles) {
    EXPECT_THROW(DegreesCToF(1e308), EOverflow);
    EXPECT_THROW(DegreesCToF(-1e308), EOverflow);
    EXPECT_NO_THROW(DegreesCToF(9.98e307));
    const double largest = DegreesFToC(DBL_MAX);
    EXPECT_NEAR(largest / 9.987e307, 1.0, 1e-3);
    EXPECT_NO_THROW(DegreesFToC(-DBL_MAX));
}

// The formulas as x87 instructions: each step rounded to 64 bits, then to a double.
TEST(TemperatureFormulas, MatchTheX87OnRandomDoubles) {
    QUINDREL_SKIP_WITHOUT_X87();
    std::mt19937_64 random(40);
    for (int i = 0; i < 100000; ++i) {
        double argument;
        if (i % 2 == 0) {
            // The mask clears the lowest exponent bit, so the exponent field can never be all
            // ones, which would be an infinity or a NaN.
            const std::uint64_t bits = random() & 0xFFEFFFFFFFFFFFFFu; // finite
            std::memcpy(&argument, &bits, sizeof argument);
        } else {
            // The other half are everyday decimals: whole numbers from -1000000 to 1000000 divided
            // by 1 up to 100000.
            argument =
                static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                std::pow(10.0, static_cast<double>(random() % 6));
        }
        // Exception flags stay set until cleared, so one left by an earlier round would make this
        // one look like an overflow.
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile long double c = argument;
        c = c * 9;
        c = c / 5;
        c = c + 32;
        volatile double fahrenheit = static_cast<double>(c);
        // Read right after the narrowing to double and before the Celsius steps, so that the flag
        // speaks for the Fahrenheit result alone.
        const bool overflow = std::fetestexcept(FE_OVERFLOW) != 0;
        volatile long double f = argument;
        f = f - 32;
        f = f * 5;
        f = f / 9;
        volatile double celsius = static_cast<double>(f);

        if (overflow) {
            EXPECT_THROW(DegreesCToF(argument), EOverflow) << argument;
        } else {
            const double ours = DegreesCToF(argument);
            EXPECT_EQ(std::memcmp(&ours, const_cast<double*>(&fahrenheit), sizeof ours), 0)
                << argument;
        }
        // This direction needs no overflow branch: the result is about 5/9 of the argument, so
        // every finite double stays in range.
        const double ours = DegreesFToC(argument);
        EXPECT_EQ(std::memcmp(&ours, const_cast<double*>(&celsius), sizeof ours), 0) << argument;
    }
}

} // namespace
} // namespace conversion
