#include "conversion/WideInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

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

} // namespace
} // namespace conversion
