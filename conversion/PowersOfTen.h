#pragma once

#include "conversion/Extended.h"
#include "conversion/NativeExtended.h"
#include "conversion/Precondition.h"

#include <array>

namespace conversion {

// 10^n for n = 0 to 31, n = 32k for k = 1 to 15 and n = 512k for k = 1 to 9: the exact power
// rounded to the nearest 64-bit significand (ties to even). Other n give a NaN.
Extended PowerOfTen(int n);

// The powers of ten used for scaling lie below 10^kPowerOfTenLimit.
inline constexpr int kPowerOfTenLimit = 5120;

// value * 10^n in at most three rounded steps, multiplying for n >= 0 and dividing for n < 0:
// by 10^(|n| mod 32), then by 10^(32 * (|n| / 32 mod 16)), then by 10^(512 * (|n| / 512)).
// |n| must be below kPowerOfTenLimit (parsing gives a zero below it; formatting never needs
// more than about 4970).
Extended ScaleByPowerOfTen(Extended value, int n, ExtendedStatus& status);

// The powers that scaling uses, in the number type `Number`: 10^n for n below kSmallCount,
// 10^(kMiddleStep * k) for k below kMiddleCount and 10^(kLargeStep * k) for k below kLargeCount.
template <class Number> struct PowerTable {
    static constexpr int kSmallCount = 32;
    static constexpr int kMiddleStep = kSmallCount;
    static constexpr int kMiddleCount = 16;
    static constexpr int kLargeStep = kMiddleStep * kMiddleCount;
    static constexpr int kLargeCount = kPowerOfTenLimit / kLargeStep;
    static_assert(kLargeStep * kLargeCount == kPowerOfTenLimit);

    std::array<Number, kSmallCount> small;   // 10^n, n = 0..31
    std::array<Number, kMiddleCount> middle; // 10^(32k), k = 0..15
    std::array<Number, kLargeCount> large;   // 10^(512k), k = 0..9
};

// The table of each number type, computed once, the same bits in each.
PowerTable<Extended> ComputePowerTable();
#ifdef QUINDREL_NATIVE_EXTENDED
PowerTable<NativeExtended> ComputeNativePowerTable();
#endif

// The one table of each number type; inline, so that a conversion pays only for checking that
// the table is there.
template <class Number> const PowerTable<Number>& PowersOfTenIn();
template <> inline const PowerTable<Extended>& PowersOfTenIn<Extended>() {
    static const PowerTable<Extended> table = ComputePowerTable();
    return table;
}
#ifdef QUINDREL_NATIVE_EXTENDED
template <> inline const PowerTable<NativeExtended>& PowersOfTenIn<NativeExtended>() {
    static const PowerTable<NativeExtended> table = ComputeNativePowerTable();
    return table;
}
#endif

// ScaleByPowerOfTen in any number type with the operations of Extended: the same steps with the
// same powers, so the same bits wherever the type's operations give them.
template <class Number>
[[gnu::always_inline]] inline Number ScaleByPowerOfTenIn(Number value, int n,
                                                         typename Number::Status& status) {
    using Table = PowerTable<Number>;
    const Table& table = PowersOfTenIn<Number>();
    const bool divide = n < 0;
    const int magnitude = divide ? -n : n;
    auto apply = [&](Number power) {
        value = divide ? Divide(value, power, status) : Multiply(value, power, status);
    };
    QUINDREL_EXPECTS(magnitude < kPowerOfTenLimit);
    apply(table.small[static_cast<std::size_t>(magnitude % Table::kSmallCount)]);
    const int middle = (magnitude / Table::kMiddleStep) % Table::kMiddleCount;
    if (middle != 0) {
        apply(table.middle[static_cast<std::size_t>(middle)]);
    }
    const int large = magnitude / Table::kLargeStep;
    if (large != 0) {
        apply(table.large[static_cast<std::size_t>(large)]);
    }
    return value;
}

} // namespace conversion
