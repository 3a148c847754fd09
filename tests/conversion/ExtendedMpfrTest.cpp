// Checks the extended arithmetic against MPFR at 64-bit precision with the extended exponent
// range and denormals: a reference that runs on every processor, not only on x86-64.

#include "ExtendedOperands.h"
#include "SameBits.h"

#include "conversion/Extended.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <climits>
#include <ostream>
#include <sstream>
#include <string>

#if ULONG_MAX == 0xFFFFFFFFFFFFFFFFu

namespace conversion {
namespace {

constexpr int kCases = 100000;

// MPFR numbers m * 2^e with 0.5 <= m < 1: the extended range is e in [-16444, 16384], and values
// below 2^-16382 are denormal (mpfr_subnormalize does that rounding).
class MpfrExtended {
public:
    // The exponent range is MPFR's own global state, not a property of its numbers, so the old
    // limits are saved here and put back by the destructor.
    MpfrExtended() {
        savedMin_ = mpfr_get_emin();
        savedMax_ = mpfr_get_emax();
        // The smallest denormal, 2^-16445, is 0.5 * 2^-16444 in MPFR's form, hence the lower
        // limit.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        // The argument list is variadic and ends at a null pointer, which must have the pointer
        // type MPFR reads.
        mpfr_inits2(64, a_, b_, result_, scaled_, static_cast<mpfr_ptr>(nullptr));
    }
    ~MpfrExtended() {
        mpfr_clears(a_, b_, result_, scaled_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }

    using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    Extended Apply(Operation operation, Extended x, Extended y, ExtendedStatus& status) {
        Set(a_, x);
        Set(b_, y);
        // MPFR's flags are global and sticky. Clearing them after the operands are set leaves only
        // what the operation itself raises.
        mpfr_clear_flags();
        // The ternary value tells whether the rounded result lies above, below or at the exact
        // one. It is handed from step to step so that rounding to a denormal can allow for the
        // first rounding instead of rounding twice.
        int ternary = operation(result_, a_, b_, MPFR_RNDN);
        ternary = mpfr_check_range(result_, ternary, MPFR_RNDN);
        mpfr_subnormalize(result_, ternary, MPFR_RNDN);
        status.overflow = mpfr_overflow_p() != 0;
        status.invalid = mpfr_nanflag_p() != 0;
        status.divideByZero = mpfr_divby0_p() != 0;
        return Get(result_);
    }

private:
    static void Set(mpfr_ptr target, Extended value) {
        const int sign = value.IsNegative() ? -1 : 1;
        if (value.IsNaN()) {
            mpfr_set_nan(target);
        } else if (value.IsInfinity()) {
            mpfr_set_inf(target, sign);
        } else if (value.IsZero()) {
            mpfr_set_zero(target, sign);
        } else {
            // A biased exponent of 0 has the same scale as 1, only without the integer bit. The
            // value is the significand times 2^(exponent - bias - 63): for 1 that is 2^63 * 2^-63.
            // The 64-bit target holds each significand exactly.
            const int exponent = value.BiasedExponent() == 0 ? 1 : value.BiasedExponent();
            mpfr_set_ui_2exp(target, value.Significand(), exponent - Extended::kBias - 63,
                             MPFR_RNDN);
            if (sign < 0) {
                mpfr_neg(target, target, MPFR_RNDN);
            }
        }
    }

    Extended Get(mpfr_srcptr value) {
        const bool negative = mpfr_signbit(value) != 0;
        if (mpfr_nan_p(value)) {
            return Extended::DefaultNaN();
        }
        if (mpfr_inf_p(value)) {
            return Extended::Infinity(negative);
        }
        if (mpfr_zero_p(value)) {
            return Extended::Zero(negative);
        }
        // Only a regular number has an exponent to read, so NaN, infinity and zero have returned
        // by now.
        const long exponent = mpfr_get_exp(value);
        mpfr_abs(scaled_, value, MPFR_RNDN);
        // Scales the magnitude into 2^63 up to 2^64, so it is an integer with its top bit set. For
        // 1, MPFR's exponent is 1, the shift is 63 and the biased exponent comes out as the bias.
        mpfr_mul_2si(scaled_, scaled_, 64 - exponent, MPFR_RNDN);
        std::uint64_t significand = mpfr_get_ui(scaled_, MPFR_RNDN);
        long biased = exponent - 1 + Extended::kBias;
        // Denormals shift right into the scale of exponent 0. The smallest has exponent -16444, so
        // biased is -62 and 2^63 shifts by 63 to 1. No set bit is lost, as mpfr_subnormalize has
        // already rounded them away.
        if (biased <= 0) {
            significand >>= 1 - biased;
            biased = 0;
        }
        return Extended::FromBits(negative, static_cast<int>(biased), significand);
    }

    mpfr_exp_t savedMin_;
    mpfr_exp_t savedMax_;
    mpfr_t a_, b_, result_, scaled_;
};

struct MpfrCase {
    const char* name;
    Extended (*ours)(Extended, Extended, ExtendedStatus&);
    MpfrExtended::Operation mpfr;
    std::uint64_t seed;
};

void PrintTo(const MpfrCase& param, std::ostream* out) {
    *out << param.name;
}

class ExtendedAgainstMpfr : public ::testing::TestWithParam<MpfrCase> {};

TEST_P(ExtendedAgainstMpfr, GivesTheSameBitsAndErrors) {
    const MpfrCase& param = GetParam();
    testing::OperandSource source(param.seed);
    MpfrExtended reference;
    int failures = 0;
    for (int i = 0; i < kCases && failures < 10; ++i) {
        const Extended a = source.Next();
        const Extended b = source.Near(a, true);
        if (a.IsNaN() || b.IsNaN()) {
            continue; // MPFR flags every NaN operand; NaNs are covered against the x87
        }
        ExtendedStatus ours;
        ExtendedStatus expectedStatus;
        const Extended result = param.ours(a, b, ours);
        const Extended expected = reference.Apply(param.mpfr, a, b, expectedStatus);
        // An invalid operation such as infinity minus infinity yields NaN on both sides; their
        // bits need not agree, but the flags must.
        const bool sameValue = result.IsNaN() ? expected.IsNaN() : SameBits(result, expected);
        if (!sameValue || ours.overflow != expectedStatus.overflow ||
            ours.invalid != expectedStatus.invalid ||
            ours.divideByZero != expectedStatus.divideByZero) {
            ++failures;
            ADD_FAILURE() << param.name << " " << Describe(a) << ", " << Describe(b) << ": got "
                          << Describe(result) << ", MPFR " << Describe(expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedAgainstMpfr,
                         ::testing::Values(MpfrCase{"add", &Add, &mpfr_add, 11},
                                           MpfrCase{"subtract", &Subtract, &mpfr_sub, 12},
                                           MpfrCase{"multiply", &Multiply, &mpfr_mul, 13},
                                           MpfrCase{"divide", &Divide, &mpfr_div, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace conversion

#endif
