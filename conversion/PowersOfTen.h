#pragma once

#include "conversion/Extended.h"

namespace conversion {

// 10^n for n = 0 to 31, n = 32k for k = 1 to 15 and n = 512k for k = 1 to 9: the exact power
// rounded to the nearest 64-bit significand (ties to even). Other n give a NaN.
Extended PowerOfTen(int n);

// The powers of ten used for scaling lie below 10^kPowerOfTenLimit.
inline constexpr int kPowerOfTenLimit = 5120;

// value * 10^n in at most three rounded steps, multiplying for n >= 0 and dividing for n < 0:
// by 10^(|n| mod 32), then by 10^(32 * (|n| / 32 mod 16)), then by 10^(512 * (|n| / 512)).
// |n| must be below kPowerOfTenLimit.
Extended ScaleByPowerOfTen(Extended value, int n, ExtendedStatus& status);

} // namespace conversion
