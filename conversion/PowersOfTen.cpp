#include "conversion/PowersOfTen.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace conversion {

namespace {

using Table = PowerTable<Extended>;
constexpr int kSmallCount = Table::kSmallCount;
constexpr int kMiddleStep = Table::kMiddleStep;
constexpr int kMiddleCount = Table::kMiddleCount;
constexpr int kLargeStep = Table::kLargeStep;
constexpr int kLargestPower = kLargeStep * (Table::kLargeCount - 1);

// 5^n is held exactly in limbs of this many bits, least significant limb first.
constexpr int kLimbBits = 32;

// 10^n = 5^n * 2^n rounded to 64 bits, from 5^n held exactly in limbs.
Extended RoundPowerOfTen(const std::vector<std::uint32_t>& powerOfFive, int n) {
    const int topLimb = static_cast<int>(powerOfFive.size()) - 1;
    const int bitLength = (topLimb + 1) * kLimbBits - std::countl_zero(powerOfFive[topLimb]);
    // Bit i of the number (0 = least significant).
    auto bit = [&](int i) {
        return i < 0 ? 0u : (powerOfFive[i / kLimbBits] >> (i % kLimbBits)) & 1u;
    };
    std::uint64_t significand = 0;
    for (int i = 0; i < 64; ++i) {
        significand = (significand << 1) | bit(bitLength - 1 - i);
    }
    const int roundIndex = bitLength - 65;
    bool roundUp = false;
    if (roundIndex >= 0 && bit(roundIndex) != 0) {
        bool sticky = false;
        for (int i = 0; i < roundIndex && !sticky; ++i) {
            sticky = bit(i) != 0;
        }
        roundUp = sticky || (significand & 1) != 0;
    }
    int biasedExponent = bitLength - 1 + n + Extended::kBias;
    if (roundUp && ++significand == 0) {
        significand = Extended::kIntegerBit;
        ++biasedExponent;
    }
    return Extended::FromBits(false, biasedExponent, significand);
}

// Multiplies the exact number held in limbs by 5^count.
void MultiplyByPowerOfFive(std::vector<std::uint32_t>& number, int count) {
    // 5^13 is the largest power of five below 2^31: a limb times it, plus a carry, fits in 64
    // bits.
    constexpr int kLargestStep = 13;
    while (count > 0) {
        const int step = count < kLargestStep ? count : kLargestStep;
        std::uint64_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= 5;
        }
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : number) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> kLimbBits;
        }
        if (carry != 0) {
            number.push_back(static_cast<std::uint32_t>(carry));
        }
        count -= step;
    }
}

} // namespace

PowerTable<Extended> ComputePowerTable() {
    Table table;
    std::vector<std::uint32_t> powerOfFive{1};
    // Every power in the tables is 10^n with n below kSmallCount or a multiple of kMiddleStep,
    // so 5^n is only needed there.
    for (int n = 0; n <= kLargestPower;) {
        if (n < kSmallCount) {
            table.small[n] = RoundPowerOfTen(powerOfFive, n);
        }
        if (n % kMiddleStep == 0 && n / kMiddleStep < kMiddleCount) {
            table.middle[n / kMiddleStep] = RoundPowerOfTen(powerOfFive, n);
        }
        if (n % kLargeStep == 0) {
            table.large[n / kLargeStep] = RoundPowerOfTen(powerOfFive, n);
        }
        const int step = n < kSmallCount ? 1 : kMiddleStep;
        MultiplyByPowerOfFive(powerOfFive, step);
        n += step;
    }
    return table;
}

#ifdef QUINDREL_NATIVE_EXTENDED
PowerTable<NativeExtended> ComputeNativePowerTable() {
    const Table& exact = PowersOfTenIn<Extended>();
    PowerTable<NativeExtended> native;
    auto copy = [](const auto& from, auto& to) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            to[i] = NativeExtended::FromExtended(from[i]);
        }
    };
    copy(exact.small, native.small);
    copy(exact.middle, native.middle);
    copy(exact.large, native.large);
    return native;
}
#endif

Extended PowerOfTen(int n) {
    const Table& table = PowersOfTenIn<Extended>();
    if (n >= 0 && n < kSmallCount) {
        return table.small[n];
    }
    if (n > 0 && n % kMiddleStep == 0 && n / kMiddleStep < kMiddleCount) {
        return table.middle[n / kMiddleStep];
    }
    if (n > 0 && n % kLargeStep == 0 && n <= kLargestPower) {
        return table.large[n / kLargeStep];
    }
    return Extended::DefaultNaN();
}

Extended ScaleByPowerOfTen(Extended value, int n, ExtendedStatus& status) {
    return ScaleByPowerOfTenIn(value, n, status);
}

} // namespace conversion
