/*
 * Does 128-bit arithmetic with 64-bit operations alone. Products and quotients are built from
 * 32-bit halves, so that partial results fit in 64 bits; sums and differences carry between the
 * two halves by comparing wrapped results. The shifts branch on the count because C++ leaves a
 * 64-bit shift by 64 undefined.
 */
#include "conversion/WideInteger.h"

#include <bit>

namespace conversion {

namespace {
constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
constexpr std::uint64_t kBase32 = std::uint64_t{1} << 32;
} // namespace

Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & kLow32;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // Three terms below 2^32 cannot overflow here; whatever exceeds 32 bits is the carry into the
    // high half.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// Long division in base 2^32 with a normalized divisor (two quotient digits, each estimated from
// the top digit of the divisor and corrected at most twice).
std::uint64_t DivideWide(Wide128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
    const std::uint64_t v1 = divisor >> 32;
    const std::uint64_t v0 = divisor & kLow32;
    const std::uint64_t u1 = dividend.lo >> 32;
    const std::uint64_t u0 = dividend.lo & kLow32;

    std::uint64_t q1 = dividend.hi / v1;
    std::uint64_t rest = dividend.hi - q1 * v1;
    // The estimate ignores v0, so it can only be too large. Once rest reaches 2^32 the test would
    // hold no longer, and rest << 32 would lose bits, hence the break.
    while (q1 >= kBase32 || q1 * v0 > ((rest << 32) | u1)) {
        --q1;
        rest += v1;
        if (rest >= kBase32) {
            break;
        }
    }
    // Both the shift and the product may wrap, but the true difference is below divisor, so the
    // result modulo 2^64 is exact.
    const std::uint64_t middle = ((dividend.hi << 32) | u1) - q1 * divisor;

    std::uint64_t q0 = middle / v1;
    rest = middle - q0 * v1;
    while (q0 >= kBase32 || q0 * v0 > ((rest << 32) | u0)) {
        --q0;
        rest += v1;
        if (rest >= kBase32) {
            break;
        }
    }
    remainder = ((middle << 32) | u0) - q0 * divisor;
    return (q1 << 32) | q0;
}

Wide128 AddWide(Wide128 a, Wide128 b, bool& carry) {
    Wide128 sum;
    sum.lo = a.lo + b.lo;
    // An unsigned sum smaller than one of its operands has wrapped.
    const std::uint64_t lowCarry = sum.lo < a.lo ? 1 : 0;
    sum.hi = a.hi + b.hi;
    carry = sum.hi < a.hi;
    sum.hi += lowCarry;
    // The incoming carry can wrap the high half too: all ones plus 1 gives 0.
    carry = carry || (lowCarry != 0 && sum.hi == 0);
    return sum;
}

Wide128 SubtractWide(Wide128 a, Wide128 b) {
    Wide128 difference;
    difference.lo = a.lo - b.lo;
    difference.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return difference;
}

Wide128 ShiftRightJam(Wide128 value, int count) {
    if (count <= 0) {
        return value;
    }
    if (count < 64) {
        // Holds just the bits shifted out. For example, 20 shifted by 3 gives 2 and loses binary
        // 100, so the result becomes 3.
        const std::uint64_t lost = value.lo << (64 - count);
        return {value.hi >> count,
                (value.hi << (64 - count)) | (value.lo >> count) | (lost != 0 ? 1 : 0)};
    }
    if (count == 64) {
        return {0, value.hi | (value.lo != 0 ? 1 : 0)};
    }
    if (count < 128) {
        // All of lo is shifted out here, together with the lowest count - 64 bits of hi.
        const std::uint64_t lost = (value.hi << (128 - count)) | value.lo;
        return {0, (value.hi >> (count - 64)) | (lost != 0 ? 1 : 0)};
    }
    return {0, (value.hi | value.lo) != 0 ? std::uint64_t{1} : 0};
}

Wide128 ShiftLeftWide(Wide128 value, int count) {
    // Without this case, lo would be shifted right by 64 below.
    if (count == 0) {
        return value;
    }
    if (count < 64) {
        return {(value.hi << count) | (value.lo >> (64 - count)), value.lo << count};
    }
    return {value.lo << (count - 64), 0};
}

int CountLeadingZeros(Wide128 value) {
    if (value.hi != 0) {
        return std::countl_zero(value.hi);
    }
    return 64 + std::countl_zero(value.lo);
}

} // namespace conversion
