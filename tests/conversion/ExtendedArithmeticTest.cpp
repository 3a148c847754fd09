// Proves the portable extended arithmetic bit-exact against the x87 hardware: every operation
// on many seeded random operands and on edge cases (halfway cases, denormals, the overflow
// edge, signed zeros, infinities and NaNs), result bits and error flags alike.

#include "ExtendedOperands.h"
#include "SameBits.h"
#include "X87Reference.h"

#include "conversion/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace conversion {
namespace {

using testing::FromLongDouble;
using testing::HardwareStatus;
using testing::OperandSource;
using testing::ToLongDouble;

constexpr int kRandomCasesPerOperation = 200000;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;

// Any NaN matches any other, whatever its sign and payload; the rest must agree in each bit, so +0
// does not pass for -0.
bool SameResult(Extended ours, Extended hardware) {
    return ours.IsNaN() ? hardware.IsNaN() : SameBits(ours, hardware);
}

bool SameStatus(const ExtendedStatus& a, const ExtendedStatus& b) {
    return a.overflow == b.overflow && a.invalid == b.invalid && a.divideByZero == b.divideByZero;
}

using BinaryOperation = Extended (*)(Extended, Extended, ExtendedStatus&);
using HardwareBinary = long double (*)(long double, long double);

// An operator has no address, so each is wrapped in a function that BinaryCase can point to. Where
// long double is the 80-bit format, these run on the x87.
long double HardwareAdd(long double a, long double b) {
    return a + b;
}
long double HardwareSubtract(long double a, long double b) {
    return a - b;
}
long double HardwareMultiply(long double a, long double b) {
    return a * b;
}
long double HardwareDivide(long double a, long double b) {
    return a / b;
}

// Pairs one of our operations with its hardware twin. The fixed seed makes the operands the same
// on each run, so a failure can be repeated.
struct BinaryCase {
    const char* name;
    BinaryOperation ours;
    HardwareBinary hardware;
    std::uint64_t seed;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of the struct's
// raw bytes.
void PrintTo(const BinaryCase& param, std::ostream* out) {
    *out << param.name;
}

class BinaryOperationTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperationTest, MatchesTheX87BitForBit) {
    QUINDREL_SKIP_WITHOUT_X87();
    const BinaryCase& param = GetParam();
    OperandSource source(param.seed);
    int failures = 0;
    // Gives up after ten mismatches, so a broken operation does not flood the log with thousands
    // of messages.
    for (int i = 0; i < kRandomCasesPerOperation && failures < 10; ++i) {
        const Extended a = source.Next();
        const Extended b = source.Near(a, true);
        ExtendedStatus ours;
        const Extended result = param.ours(a, b, ours);

        // The processor's exception flags are sticky. They are cleared before the operation and
        // read straight after it, so that they tell of this operation alone.
        std::feclearexcept(FE_ALL_EXCEPT);
        // volatile forces the operands to be loaded and the result stored at run time. Otherwise
        // the compiler could work the result out itself or move the operation past the flag calls,
        // and the flags would say nothing.
        volatile long double x = ToLongDouble(a);
        volatile long double y = ToLongDouble(b);
        volatile long double z = param.hardware(x, y);
        const ExtendedStatus hardware = HardwareStatus();
        const Extended expected = FromLongDouble(z);

        if (!SameResult(result, expected) || !SameStatus(ours, hardware)) {
            ++failures;
            ADD_FAILURE() << param.name << " " << Describe(a) << ", " << Describe(b) << ": got "
                          << Describe(result) << " flags " << ours.overflow << ours.invalid
                          << ours.divideByZero << ", x87 " << Describe(expected) << " flags "
                          << hardware.overflow << hardware.invalid << hardware.divideByZero;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, BinaryOperationTest,
                         ::testing::Values(BinaryCase{"add", &Add, &HardwareAdd, 1},
                                           BinaryCase{"subtract", &Subtract, &HardwareSubtract, 2},
                                           BinaryCase{"multiply", &Multiply, &HardwareMultiply, 3},
                                           BinaryCase{"divide", &Divide, &HardwareDivide, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedRoundToInteger, MatchesTheX87BitForBit) {
    QUINDREL_SKIP_WITHOUT_X87();
    OperandSource source(5);
    std::mt19937_64 random(6);
    for (int i = 0; i < kRandomCasesPerOperation; ++i) {
        Extended value = source.Next();
        // Half the cases get an exponent from -2 to 65, so magnitudes from 0.25 to just under
        // 2^66. Setting the integer bit keeps the significand normal. At exponent 62 the lowest
        // bit is worth one half, so about every second such value is an exact tie; from 63 up the
        // value is already an integer.
        if (i % 2 == 0) {
            // Magnitudes around the integers, with exact halves among them.
            value = Extended::FromBits(value.IsNegative(),
                                       Extended::kBias - 2 + static_cast<int>(random() % 68),
                                       value.Significand() | kIntegerBit);
        }
        ExtendedStatus ours;
        const Extended result = RoundToInteger(value, ours);
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile long double x = ToLongDouble(value);
        // Follows the current rounding mode, by default to nearest with ties to even: 2.5 gives 2
        // and 3.5 gives 4.
        volatile long double z = std::nearbyintl(x);
        const Extended expected = FromLongDouble(z);
        ASSERT_TRUE(SameResult(result, expected))
            << Describe(value) << ": got " << Describe(result) << ", x87 " << Describe(expected);
        ASSERT_TRUE(SameStatus(ours, HardwareStatus())) << Describe(value);
    }
}

TEST(ExtendedToDouble, MatchesTheX87BitForBit) {
    QUINDREL_SKIP_WITHOUT_X87();
    OperandSource source(7);
    std::mt19937_64 random(8);
    for (int i = 0; i < kRandomCasesPerOperation; ++i) {
        Extended value = source.Next();
        // Exponents spread from 30 below an edge to 29 above it. The upper edge gives 993 to 1052,
        // across the double limit at 1024; the lower, -1075, gives -1105 to -1046, around the
        // smallest denormal double, 2^-1074, where results turn to zero.
        if (i % 2 == 0) {
            // The double range's edges: overflow and denormal doubles, with halfway bits.
            const int edge = i % 4 == 0 ? 1023 : -1022 - 53;
            // A normal double keeps 53 of the 64 significand bits. The mask clears the 11 that are
            // dropped, and 0x400 sets the highest of them, which is exactly half a unit of the
            // double's last place. About a third of these cases are such ties; the others are
            // exact at normal exponents.
            const std::uint64_t halfway = (random() % 3 == 0) ? 0x400 : 0;
            value = Extended::FromBits(
                value.IsNegative(), Extended::kBias + edge + static_cast<int>(random() % 60) - 30,
                (value.Significand() & ~std::uint64_t{0x7FF}) | halfway | kIntegerBit);
        }
        ExtendedStatus ours;
        const double result = ToDouble(value, ours);
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile long double x = ToLongDouble(value);
        volatile double z = static_cast<double>(x);
        const double expected = z;
        const ExtendedStatus hardware = HardwareStatus();
        // A NaN equals nothing, itself included, so it is tested apart. Other results are compared
        // by their bytes, since == would accept -0 for +0.
        if (std::isnan(expected)) {
            ASSERT_TRUE(std::isnan(result)) << Describe(value);
        } else {
            ASSERT_EQ(std::memcmp(&result, &expected, sizeof result), 0)
                << Describe(value) << ": got " << result << ", x87 " << expected;
        }
        ASSERT_TRUE(SameStatus(ours, hardware)) << Describe(value);
    }
}

TEST(ExtendedFromDouble, IsExactForEveryKindOfDouble) {
    QUINDREL_SKIP_WITHOUT_X87();
    std::mt19937_64 random(9);
    for (int i = 0; i < kRandomCasesPerOperation; ++i) {
        std::uint64_t bits = random();
        // The mask keeps the sign and the 52 fraction bits and clears the exponent. The cases that
        // get an exponent of all ones below have i % 16 == 1, so i % 4 is 1 and the two changes do
        // not meet.
        if (i % 4 == 0) {
            bits &= 0x800FFFFFFFFFFFFFu; // denormals and zeros
        }
        if (i % 16 == 1) {
            bits |= 0x7FF0000000000000u; // infinities and NaNs
        }
        double value;
        std::memcpy(&value, &bits, sizeof value);
        const Extended ours = Extended::FromDouble(value);
        volatile double in = value;
        const Extended expected = FromLongDouble(static_cast<long double>(in));
        ASSERT_TRUE(SameResult(ours, expected)) << std::hex << bits;
    }
}

TEST(ExtendedCompare, AgreesWithTheX87) {
    QUINDREL_SKIP_WITHOUT_X87();
    OperandSource source(10);
    for (int i = 0; i < kRandomCasesPerOperation; ++i) {
        const Extended a = source.Next();
        // Two random values are seldom equal, so every third pair compares a value with itself to
        // exercise equality.
        const Extended b = i % 3 == 0 ? a : source.Near(a, true);
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        const std::partial_ordering order = Compare(a, b);
        // The three checks together cover unordered pairs too: with a NaN all three hardware
        // comparisons are false, so the order may be none of less, equivalent and greater.
        ASSERT_EQ(order == std::partial_ordering::less, x < y) << Describe(a) << Describe(b);
        ASSERT_EQ(order == std::partial_ordering::equivalent, x == y) << Describe(a) << Describe(b);
        ASSERT_EQ(order == std::partial_ordering::greater, x > y) << Describe(a) << Describe(b);
    }
}

// A few cases written out, so a failure of the random runs has readable neighbours.
TEST(ExtendedArithmetic, RoundsHalfwayCasesToEven) {
    // Shared by all the operations of this test and checked once at the end: the two rounded sums
    // are inexact, and rounding alone must set no flag.
    ExtendedStatus status;
    const Extended one = Extended::FromUnsigned(1);
    // With only the integer bit set, the value is a plain power of two given by the exponent: here
    // 2^-64, half the last place of 1.
    const Extended halfUlp = Extended::FromBits(false, Extended::kBias - 64, kIntegerBit);
    // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63: to even, 1.
    EXPECT_TRUE(SameBits(Add(one, halfUlp, status), one));
    // (1 + 2^-63) + 2^-64 lies halfway to 1 + 2^-62: to even, up.
    const Extended oneUlpUp = Extended::FromBits(false, Extended::kBias, kIntegerBit | 1);
    EXPECT_TRUE(SameBits(Add(oneUlpUp, halfUlp, status),
                         Extended::FromBits(false, Extended::kBias, kIntegerBit | 2)));
    // -0 + -0 is -0, x - x is +0.
    EXPECT_TRUE(Add(Extended::Zero(true), Extended::Zero(true), status).IsNegative());
    EXPECT_FALSE(Subtract(oneUlpUp, oneUlpUp, status).IsNegative());
    EXPECT_FALSE(status.Any());
}

TEST(ExtendedArithmetic, ReportsOverflowAndInvalidOperations) {
    // 0x7FFE is the highest exponent of a finite value, 0x7FFF being kept for infinities and NaNs.
    // With all significand bits set, doubling it must overflow.
    const Extended largest = Extended::FromBits(false, 0x7FFE, ~std::uint64_t{0});
    ExtendedStatus overflow;
    EXPECT_TRUE(Multiply(largest, Extended::FromUnsigned(2), overflow).IsInfinity());
    EXPECT_TRUE(overflow.overflow);

    ExtendedStatus invalid;
    EXPECT_TRUE(Multiply(Extended::Infinity(), Extended::Zero(), invalid).IsNaN());
    EXPECT_TRUE(invalid.invalid);

    ExtendedStatus narrowing;
    // This is 2^1024, ordinary for an Extended but just past the largest double. Only the flag is
    // of interest, so the returned value is dropped.
    ToDouble(Extended::FromBits(false, Extended::kBias + 1024, kIntegerBit), narrowing);
    EXPECT_TRUE(narrowing.overflow);
}

} // namespace
} // namespace conversion
