#include "conversion/WideInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace conversion {
namespace {

// The native product and quotient against the portable ones, on random operands and on the
// edges of their ranges.
TEST(WideInteger, NativeAndPortableProductsAgree) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = i == 0 ? UINT64_MAX : random();
        const std::uint64_t b = i == 0 ? UINT64_MAX : random() >> (random() % 64);
        const Wide128 native = MultiplyWide(a, b);
        const Wide128 portable = MultiplyWidePortable(a, b);
        ASSERT_EQ(native.hi, portable.hi) << a << " * " << b;
        ASSERT_EQ(native.lo, portable.lo) << a << " * " << b;
    }
}

TEST(WideInteger, NativeAndPortableQuotientsAgree) {
    std::mt19937_64 random(8);
    for (int i = 0; i < 200000; ++i) {
        // A normalized divisor and a dividend whose high half lies below it.
        const std::uint64_t divisor = i == 0 ? UINT64_MAX : random() | (std::uint64_t{1} << 63);
        const std::uint64_t high = i == 0 ? UINT64_MAX - 1 : random() % divisor;
        const Wide128 dividend{high, i == 0 ? UINT64_MAX : random()};
        std::uint64_t nativeRemainder = 0;
        std::uint64_t portableRemainder = 0;
        const std::uint64_t native = DivideWide(dividend, divisor, nativeRemainder);
        const std::uint64_t portable = DivideWidePortable(dividend, divisor, portableRemainder);
        ASSERT_EQ(native, portable) << dividend.hi << ":" << dividend.lo << " / " << divisor;
        ASSERT_EQ(nativeRemainder, portableRemainder);
    }
}

#ifdef QUINDREL_CHECK_PRECONDITIONS
// A division outside its stated range is stopped with a line that names the precondition,
// before the processor's division can trap or the portable one return garbage (in the builds
// that check preconditions: the sanitizer build among them).
struct BrokenDivision {
    const char* name;
    Wide128 dividend;
    std::uint64_t divisor;
};

class WideIntegerPrecondition : public ::testing::TestWithParam<BrokenDivision> {};

TEST_P(WideIntegerPrecondition, StopsADivisionOutsideItsRange) {
    const BrokenDivision& c = GetParam();
    std::uint64_t remainder = 0;
    EXPECT_DEATH(DivideWide(c.dividend, c.divisor, remainder),
                 "precondition broken: divisor >> 63 == 1 && dividend.hi < divisor");
}

const BrokenDivision brokenDivisions[] = {
    {"divisor_without_its_top_bit", {0, 10}, 3},
    {"high_half_equal_to_the_divisor", {UINT64_MAX, 0}, UINT64_MAX},
    {"high_half_above_the_divisor", {UINT64_MAX, 0}, std::uint64_t{1} << 63},
    {"zero_divisor", {0, 1}, 0},
};

INSTANTIATE_TEST_SUITE_P(Broken, WideIntegerPrecondition, ::testing::ValuesIn(brokenDivisions),
                         [](const ::testing::TestParamInfo<BrokenDivision>& info) {
                             return std::string(info.param.name);
                         });
#endif

} // namespace
} // namespace conversion
