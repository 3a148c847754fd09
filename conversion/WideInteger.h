#pragma once

#include "conversion/Precondition.h"

#include <bit>
#include <cstdint>

namespace conversion {

// A 128-bit unsigned integer as two 64-bit halves, with the few operations the extended
// arithmetic needs. Every operation is exact integer arithmetic, so it means the same on every
// compiler; where the compiler has a 128-bit integer type or the processor a 128-by-64-bit
// division, the product and the quotient use them.
struct Wide128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// The full 128-bit product of two 64-bit numbers.
inline Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b);

// Divides hi:lo by divisor, whose top bit must be set, with hi < divisor so that the quotient
// fits in 64 bits. Returns the quotient and stores the remainder.
inline std::uint64_t DivideWide(Wide128 dividend, std::uint64_t divisor, std::uint64_t& remainder);

// Adds or subtracts modulo 2^128; Add reports a carry out of the top bit.
inline Wide128 AddWide(Wide128 a, Wide128 b, bool& carry);
inline Wide128 SubtractWide(Wide128 a, Wide128 b);

// Shifts right by any count; every 1 bit shifted out is ORed into the lowest bit ("jamming"),
// which keeps rounding exact as long as the lowest bit lies below the rounding bits.
inline Wide128 ShiftRightJam(Wide128 value, int count);

// Shifts left by a count from 0 to 127.
inline Wide128 ShiftLeftWide(Wide128 value, int count);

// Number of leading zero bits (128 for zero).
inline int CountLeadingZeros(Wide128 value);

// Definitions, inline because every extended operation runs through them.

namespace wide_detail {
inline constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
inline constexpr std::uint64_t kBase32 = std::uint64_t{1} << 32;
} // namespace wide_detail

// Portable forms of the two operations that compilers with a 128-bit integer type do natively;
// both give the same bits, and the tests hold them against each other.
inline Wide128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b);
inline std::uint64_t DivideWidePortable(Wide128 dividend, std::uint64_t divisor,
                                        std::uint64_t& remainder);

inline Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return MultiplyWidePortable(a, b);
#endif
}

inline std::uint64_t DivideWide(Wide128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
    QUINDREL_EXPECTS(divisor >> 63 == 1 && dividend.hi < divisor);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // One divq: dividend.hi < divisor keeps the quotient within 64 bits, so it cannot trap.
    std::uint64_t quotient = 0;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : "a"(dividend.lo), "d"(dividend.hi), [divisor] "rm"(divisor)
            : "cc");
    return quotient;
#else
    return DivideWidePortable(dividend, divisor, remainder);
#endif
}

inline Wide128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & wide_detail::kLow32;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & wide_detail::kLow32;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t middle =
        (p00 >> 32) + (p01 & wide_detail::kLow32) + (p10 & wide_detail::kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
            (middle << 32) | (p00 & wide_detail::kLow32)};
}

// Long division in base 2^32 with a normalized divisor (two quotient digits, each estimated from
// the top digit of the divisor and corrected at most twice).
inline std::uint64_t DivideWidePortable(Wide128 dividend, std::uint64_t divisor,
                                        std::uint64_t& remainder) {
    const std::uint64_t v1 = divisor >> 32;
    const std::uint64_t v0 = divisor & wide_detail::kLow32;
    const std::uint64_t u1 = dividend.lo >> 32;
    const std::uint64_t u0 = dividend.lo & wide_detail::kLow32;

    std::uint64_t q1 = dividend.hi / v1;
    std::uint64_t rest = dividend.hi - q1 * v1;
    while (q1 >= wide_detail::kBase32 || q1 * v0 > ((rest << 32) | u1)) {
        --q1;
        rest += v1;
        if (rest >= wide_detail::kBase32) {
            break;
        }
    }
    const std::uint64_t middle = ((dividend.hi << 32) | u1) - q1 * divisor;

    std::uint64_t q0 = middle / v1;
    rest = middle - q0 * v1;
    while (q0 >= wide_detail::kBase32 || q0 * v0 > ((rest << 32) | u0)) {
        --q0;
        rest += v1;
        if (rest >= wide_detail::kBase32) {
            break;
        }
    }
    remainder = ((middle << 32) | u0) - q0 * divisor;
    return (q1 << 32) | q0;
}

inline Wide128 AddWide(Wide128 a, Wide128 b, bool& carry) {
    Wide128 sum;
    sum.lo = a.lo + b.lo;
    const std::uint64_t lowCarry = sum.lo < a.lo ? 1 : 0;
    sum.hi = a.hi + b.hi;
    carry = sum.hi < a.hi;
    sum.hi += lowCarry;
    carry = carry || (lowCarry != 0 && sum.hi == 0);
    return sum;
}

inline Wide128 SubtractWide(Wide128 a, Wide128 b) {
    Wide128 difference;
    difference.lo = a.lo - b.lo;
    difference.hi = a.hi - b.hi - (a.lo < b.lo ? 1 : 0);
    return difference;
}

inline Wide128 ShiftRightJam(Wide128 value, int count) {
    if (count <= 0) {
        return value;
    }
    if (count < 64) {
        const std::uint64_t lost = value.lo << (64 - count);
        return {value.hi >> count,
                (value.hi << (64 - count)) | (value.lo >> count) | (lost != 0 ? 1 : 0)};
    }
    if (count == 64) {
        return {0, value.hi | (value.lo != 0 ? 1 : 0)};
    }
    if (count < 128) {
        const std::uint64_t lost = (value.hi << (128 - count)) | value.lo;
        return {0, (value.hi >> (count - 64)) | (lost != 0 ? 1 : 0)};
    }
    return {0, (value.hi | value.lo) != 0 ? std::uint64_t{1} : 0};
}

inline Wide128 ShiftLeftWide(Wide128 value, int count) {
    if (count == 0) {
        return value;
    }
    if (count < 64) {
        return {(value.hi << count) | (value.lo >> (64 - count)), value.lo << count};
    }
    return {value.lo << (count - 64), 0};
}

inline int CountLeadingZeros(Wide128 value) {
    if (value.hi != 0) {
        return std::countl_zero(value.hi);
    }
    return 64 + std::countl_zero(value.lo);
}

} // namespace conversion
