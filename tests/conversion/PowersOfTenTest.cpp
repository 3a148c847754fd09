/*
 * Checks a set of powers of ten, and the scaling built on them, bit for bit against references
 * computed independently. The expected values come from MPFR or, for small exponents, from plain
 * integer arithmetic that needs no x87. The tests that go through long double skip themselves on
 * machines without that format.
 */
#include "MpfrPowersOfTen.h"
#include "SameBits.h"
#include "X87Reference.h"

#include "conversion/PowersOfTen.h"

#include <gtest/gtest.h>

#include <vector>

namespace conversion {
namespace {

// Lists 0 to 31 singly, then 32 to 480 in steps of 32, then 512 to 4608 in steps of 512, with no
// exponent twice.
std::vector<int> TablePowers() {
    std::vector<int> powers;
    for (int n = 0; n < 32; ++n) {
        powers.push_back(n);
    }
    for (int k = 1; k < 16; ++k) {
        powers.push_back(32 * k);
    }
    for (int k = 1; k < 10; ++k) {
        powers.push_back(512 * k);
    }
    return powers;
}

TEST(PowersOfTen, AreTheExactPowersRoundedTo64Bits) {
    QUINDREL_SKIP_WITHOUT_X87();
    for (int n : TablePowers()) {
        const Extended expected = testing::FromLongDouble(testing::MpfrPowerOfTen(n));
        EXPECT_TRUE(SameBits(PowerOfTen(n), expected)) << "10^" << n;
    }
}

TEST(PowersOfTen, AreExactWhereTheSignificandHoldsThem) {
    // 10^n = 5^n * 2^n, and 5^n fits in 64 bits up to n = 27.
    std::uint64_t powerOfFive = 1;
    for (int n = 0; n <= 27; ++n) {
        const Extended power = PowerOfTen(n);
        // Shifting out the leading zeros normalizes 5^n. For n = 1, 5 has 61 of them, so the
        // exponent is 1 + 63 - 61 = 3 and the significand 5 << 61.
        EXPECT_EQ(power.BinaryExponent(), n + 63 - std::countl_zero(powerOfFive)) << n;
        EXPECT_EQ(power.Significand(), powerOfFive << std::countl_zero(powerOfFive)) << n;
        powerOfFive *= 5;
    }
}

TEST(PowersOfTen, ScaleInTheStatedSteps) {
    QUINDREL_SKIP_WITHOUT_X87();
    // 3 * 10^4900 as three rounded multiplications (10^4, 10^288, 10^4608), and the same by
    // division, done on the x87 with MPFR's powers.
    const long double steps[] = {testing::MpfrPowerOfTen(4), testing::MpfrPowerOfTen(288),
                                 testing::MpfrPowerOfTen(4608)};
    volatile long double up = 3;
    volatile long double down = 3;
    for (long double power : steps) {
        up = up * power;
        down = down / power;
    }
    ExtendedStatus status;
    const Extended three = Extended::FromUnsigned(3);
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(three, 4900, status), testing::FromLongDouble(up)));
    EXPECT_TRUE(SameBits(ScaleByPowerOfTen(three, -4900, status), testing::FromLongDouble(down)));
    EXPECT_FALSE(status.Any());
}

} // namespace
} // namespace conversion
