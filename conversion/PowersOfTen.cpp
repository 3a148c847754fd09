#include "conversion/PowersOfTen.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace conversion {

namespace {

constexpr int kSmallCount = 32;
constexpr int kMiddleCount = 16;
constexpr int kLargeCount = 10;
constexpr int kLargestPower = 512 * (kLargeCount - 1);

struct PowerTable {
    std::array<Extended, kSmallCount> small;   // 10^n, n = 0..31
    std::array<Extended, kMiddleCount> middle; // 10^(32k), k = 0..15
    std::array<Extended, kLargeCount> large;   // 10^(512k), k = 0..9
};

// 10^n = 5^n * 2^n rounded to 64 bits, from 5^n held exactly in base 2^32 (least significant
// limb first).
Extended RoundPowerOfTen(const std::vector<std::uint32_t>& powerOfFive, int n) {
    const int topLimb = static_cast<int>(powerOfFive.size()) - 1;
    const int bitLength = topLimb * 32 + 32 - std::countl_zero(powerOfFive[topLimb]);
    // Bit i of the number (0 = least significant).
    auto bit = [&](int i) { return i < 0 ? 0u : (powerOfFive[i / 32] >> (i % 32)) & 1u; };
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

PowerTable ComputePowerTable() {
    PowerTable table;
    std::vector<std::uint32_t> powerOfFive{1};
    for (int n = 0; n <= kLargestPower; ++n) {
        if (n < kSmallCount) {
            table.small[n] = RoundPowerOfTen(powerOfFive, n);
        }
        if (n % 32 == 0 && n / 32 < kMiddleCount) {
            table.middle[n / 32] = RoundPowerOfTen(powerOfFive, n);
        }
        if (n % 512 == 0) {
            table.large[n / 512] = RoundPowerOfTen(powerOfFive, n);
        }
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : powerOfFive) {
            const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            powerOfFive.push_back(static_cast<std::uint32_t>(carry));
        }
    }
    return table;
}

const PowerTable& Powers() {
    static const PowerTable table = ComputePowerTable();
    return table;
}

} // namespace

Extended PowerOfTen(int n) {
    const PowerTable& table = Powers();
    if (n >= 0 && n < kSmallCount) {
        return table.small[n];
    }
    if (n > 0 && n % 32 == 0 && n / 32 < kMiddleCount) {
        return table.middle[n / 32];
    }
    if (n > 0 && n % 512 == 0 && n <= kLargestPower) {
        return table.large[n / 512];
    }
    return Extended::DefaultNaN();
}

Extended ScaleByPowerOfTen(Extended value, int n, ExtendedStatus& status) {
    const PowerTable& table = Powers();
    const bool divide = n < 0;
    const int magnitude = divide ? -n : n;
    auto apply = [&](Extended power) {
        value = divide ? Divide(value, power, status) : Multiply(value, power, status);
    };
    if (magnitude / 512 >= kLargeCount) {
        // Outside the supported range: treated as a factor too large for the format.
        apply(Extended::Infinity());
        return value;
    }
    apply(table.small[magnitude % 32]);
    if ((magnitude / 32) % 16 != 0) {
        apply(table.middle[(magnitude / 32) % 16]);
    }
    if (magnitude / 512 != 0) {
        apply(table.large[magnitude / 512]);
    }
    return value;
}

} // namespace conversion
