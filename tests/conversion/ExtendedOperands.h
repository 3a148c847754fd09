#pragma once

// Seeded operands for checking the extended arithmetic against a reference.

#include "conversion/Extended.h"

#include <cstdint>
#include <random>

namespace conversion::testing {

// Operands: random encodings over the whole range, pairs with nearby exponents (so additions
// cancel and round), significands with few bits (exact products, ties), denormals and the
// special values.
class OperandSource {
    static constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;

public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    Extended Next() { return Near(Random(), false); }

    // An operand related to `other`: same or close exponent, or an exact halfway offset.
    Extended Near(Extended other, bool related) {
        const int kind = static_cast<int>(random_() % 16);
        if (!related || other.BiasedExponent() == 0 || !other.IsFinite()) {
            return kind < 13 ? Random() : Special();
        }
        const int exponent = other.BiasedExponent();
        switch (kind) {
        case 0: // half an ulp of `other`, or just above or below it
            switch (Small(2)) {
            case 0:
                return Extended::FromBits(Sign(), Clamp(exponent - 64), kIntegerBit);
            case 1:
                return Extended::FromBits(Sign(), Clamp(exponent - 64), kIntegerBit | 1);
            default:
                return Extended::FromBits(Sign(), Clamp(exponent - 65), ~std::uint64_t{0});
            }
        case 1: // the same magnitude give or take a few ulps
            return Extended::FromBits(Sign(), exponent,
                                      (other.Significand() + Small(8) - 4) | kIntegerBit);
        case 2:
        case 3:
        case 4:
        case 5:
            return Extended::FromBits(Sign(), Clamp(exponent + Small(140) - 70), Significand());
        case 6:
            return Special();
        default:
            return Random();
        }
    }

private:
    std::uint64_t Small(std::uint64_t limit) { return random_() % (limit + 1); }
    bool Sign() { return (random_() & 1) != 0; }
    static int Clamp(int exponent) {
        return exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent;
    }

    std::uint64_t Significand() {
        switch (random_() % 4) {
        case 0: // few significant bits: exact products and quotients, ties
            return kIntegerBit | ((random_() >> Small(63)) << Small(40));
        case 1: // all ones near the bottom: carries
            return ~std::uint64_t{0} << Small(8);
        default:
            return kIntegerBit | random_();
        }
    }

    Extended Random() {
        int exponent;
        switch (random_() % 8) {
        case 0: // near the top of the range
            exponent = 0x7FFE - static_cast<int>(Small(70));
            break;
        case 1: // near and below the bottom of the normal range
            exponent = 1 + static_cast<int>(Small(70));
            break;
        case 2:
            return Extended::FromBits(Sign(), 0, random_() >> (1 + Small(62))); // denormal or zero
        case 3: // ordinary magnitudes
            exponent = Extended::kBias + static_cast<int>(Small(200)) - 100;
            break;
        default:
            exponent = 1 + static_cast<int>(random_() % 0x7FFE);
        }
        return Extended::FromBits(Sign(), exponent, Significand());
    }

    Extended Special() {
        switch (random_() % 8) {
        case 0:
            return Extended::Zero(Sign());
        case 1:
            return Extended::Infinity(Sign());
        case 2: // quiet NaN
            return Extended::FromBits(Sign(), 0x7FFF, kIntegerBit | (kIntegerBit >> 1) | Small(99));
        case 3: // largest finite
            return Extended::FromBits(Sign(), 0x7FFE, ~std::uint64_t{0});
        case 4: // smallest normal
            return Extended::FromBits(Sign(), 1, kIntegerBit);
        case 5: // largest denormal
            return Extended::FromBits(Sign(), 0, kIntegerBit - 1);
        case 6: // smallest denormal
            return Extended::FromBits(Sign(), 0, 1);
        default:
            return Extended::FromBits(Sign(), Extended::kBias, kIntegerBit); // one
        }
    }

    std::mt19937_64 random_;
};

} // namespace conversion::testing
