#pragma once

#include <cstdint>

namespace conversion {

// A 128-bit unsigned integer as two 64-bit halves, with the few operations the extended
// arithmetic needs. Written with 32-bit and 64-bit integers only, so it means the same on every
// compiler.
struct Wide128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// The full 128-bit product of two 64-bit numbers.
Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b);

// Divides hi:lo by divisor, whose top bit must be set, with hi < divisor so that the quotient
// fits in 64 bits. Returns the quotient and stores the remainder.
std::uint64_t DivideWide(Wide128 dividend, std::uint64_t divisor, std::uint64_t& remainder);

// Adds or subtracts modulo 2^128; Add reports a carry out of the top bit.
Wide128 AddWide(Wide128 a, Wide128 b, bool& carry);
Wide128 SubtractWide(Wide128 a, Wide128 b);

// Shifts right by any count; every 1 bit shifted out is ORed into the lowest bit ("jamming"),
// which keeps rounding exact as long as the lowest bit lies below the rounding bits.
Wide128 ShiftRightJam(Wide128 value, int count);

// Shifts left by a count from 0 to 127.
Wide128 ShiftLeftWide(Wide128 value, int count);

// Number of leading zero bits (128 for zero).
int CountLeadingZeros(Wide128 value);

} // namespace conversion
