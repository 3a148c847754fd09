// The arithmetic's stated preconditions stop a call that breaks them, with a line naming the
// condition, before the code they guard reads past a table or returns garbage (in the builds
// that check preconditions: the sanitizer build among them).

#include "conversion/DecimalDigits.h"
#include "conversion/Extended.h"
#include "conversion/NativeExtended.h"
#include "conversion/PowersOfTen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace conversion {
namespace {

#ifdef QUINDREL_CHECK_PRECONDITIONS
struct BrokenCall {
    const char* name;
    std::function<void()> call;
    const char* condition; // as the broken precondition's line names it
};

void PrintTo(const BrokenCall& c, std::ostream* out) {
    *out << c.name;
}

class ArithmeticPrecondition : public ::testing::TestWithParam<BrokenCall> {};

TEST_P(ArithmeticPrecondition, StopsACallOutsideItsRange) {
    const BrokenCall& c = GetParam();
    EXPECT_DEATH(c.call(), std::string("precondition broken: ") + c.condition);
}

// Arguments the compiler cannot see through, so that each call is made.
volatile int zero = 0;
volatile int limit = kPowerOfTenLimit;

const char* const kFiniteNonzero = "IsFinite\\(\\) && !IsZero\\(\\)";

const BrokenCall brokenCalls[] = {
    {"binary_exponent_of_zero", [] { (void)Extended::Zero(true).BinaryExponent(); },
     kFiniteNonzero},
    {"binary_exponent_of_an_infinity", [] { (void)Extended::Infinity().BinaryExponent(); },
     kFiniteNonzero},
    {"binary_exponent_of_a_nan", [] { (void)Extended::DefaultNaN().BinaryExponent(); },
     kFiniteNonzero},
#ifdef QUINDREL_NATIVE_EXTENDED
    {"binary_exponent_of_the_processors_zero",
     [] { (void)NativeExtended::Zero().BinaryExponent(); }, kFiniteNonzero},
#endif
    {"power_of_ten_at_the_limit",
     [] {
         ExtendedStatus status;
         (void)ScaleByPowerOfTen(Extended::FromUnsigned(3), limit, status);
     },
     "magnitude < kPowerOfTenLimit"},
    {"power_of_ten_at_minus_the_limit",
     [] {
         ExtendedStatus status;
         (void)ScaleByPowerOfTen(Extended::FromUnsigned(3), -limit, status);
     },
     "magnitude < kPowerOfTenLimit"},
    {"eighteen_digits_at_ten_to_the_18",
     [] { (void)DecimalFromLeadingDigits(1'000'000'000'000'000'000u, 0); }, "digits < kTenToThe18"},
    {"decimal_of_zero", [] { (void)ToDecimal(Extended::Zero()); },
     "magnitude.IsFinite\\(\\) && !magnitude.IsZero\\(\\) && !magnitude.IsNegative\\(\\)"},
    {"decimal_of_a_negative_value", [] { (void)ToDecimal(Extended::FromUnsigned(5).Negated()); },
     "magnitude.IsFinite\\(\\) && !magnitude.IsZero\\(\\) && !magnitude.IsNegative\\(\\)"},
    {"floor_division_by_zero", [] { (void)FloorDivide(7, zero); }, "b > 0"},
};

INSTANTIATE_TEST_SUITE_P(Broken, ArithmeticPrecondition, ::testing::ValuesIn(brokenCalls),
                         [](const ::testing::TestParamInfo<BrokenCall>& info) {
                             return std::string(info.param.name);
                         });
#endif

} // namespace
} // namespace conversion
