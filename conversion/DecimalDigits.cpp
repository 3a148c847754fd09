#include "conversion/DecimalDigits.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace conversion {

namespace {

constexpr int kDigitCount = Decimal::kDigitCount;
constexpr int kPrecision = Decimal::kPrecision;
constexpr std::uint64_t kTenToThe18 = 1'000'000'000'000'000'000u;

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writing digits pair by pair, where digit words do not work (a big-endian machine).

// Writes the two digits of a number below 100.
[[maybe_unused]] void WritePair(std::uint32_t value, char* out) {
    QUINDREL_EXPECTS(value < 100);
    const char* pair = kDigitPairs.data() + 2 * value;
    out[0] = pair[0];
    out[1] = pair[1];
}

// Writes the four digits of a number below 10^4, with leading zeros.
[[maybe_unused]] void WriteFour(std::uint32_t value, char* out) {
    QUINDREL_EXPECTS(value < 10'000);
    WritePair(value / 100, out);
    WritePair(value % 100, out + 2);
}

// The eight decimal digits of a number below 10^8, one per byte, the first digit in the lowest
// byte: the number is split into halves of four digits in two 32-bit lanes, each of them into
// two of two digits in 16-bit lanes, and those into single digits in bytes, every lane divided
// at once by multiplying with a reciprocal that is exact over the lane's range.
inline std::uint64_t DigitBytes(std::uint32_t value) {
    QUINDREL_EXPECTS(value < 100'000'000);
    const std::uint64_t fours = (value / 10'000) | (std::uint64_t{value % 10'000} << 32);
    const std::uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000'007F'0000'007Fu;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F'000F'000F'000Fu;
    return tens | ((twos - tens * 10) << 8);
}

// The count of digits up to the last one that is not zero, in a word of digit bytes (first
// digit in the lowest byte): the highest nonzero byte.
int DigitsUpToLastNonZero(std::uint64_t digitBytes) {
    return digitBytes == 0 ? 0 : (63 - std::countl_zero(digitBytes)) / 8 + 1;
}

// Writes the 15 digits of a number below 10^15, with leading zeros, into `out`, which has room
// for 16; returns how many there are up to the last that is not "0" (0 for the number 0). The
// top seven digits and the low eight are converted apart, and on a little-endian machine a
// word at a time, the count taken from those words.
int WriteFifteenDigits(std::uint64_t value, char* out) {
    QUINDREL_EXPECTS(value < 1'000'000'000'000'000);
    constexpr std::uint64_t kTenToThe8 = 100'000'000;
    const auto top = static_cast<std::uint32_t>(value / kTenToThe8);
    const auto low = static_cast<std::uint32_t>(value % kTenToThe8);
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030u;
        // The top number's eight digits start with a zero, shifted out; the eighth byte left
        // is written over by the low digits.
        const std::uint64_t topDigits = DigitBytes(top) >> 8;
        const std::uint64_t lowDigits = DigitBytes(low);
        const std::uint64_t topText = topDigits | kZeros;
        const std::uint64_t lowText = lowDigits | kZeros;
        std::memcpy(out, &topText, sizeof topText);
        std::memcpy(out + 7, &lowText, sizeof lowText);
        return lowDigits != 0 ? 7 + DigitsUpToLastNonZero(lowDigits)
                              : DigitsUpToLastNonZero(topDigits);
    } else {
        out[0] = static_cast<char>('0' + top / 1'000'000);
        const std::uint32_t topRest = top % 1'000'000;
        WritePair(topRest / 10'000, out + 1);
        WriteFour(topRest % 10'000, out + 3);
        WriteFour(low / 10'000, out + 7);
        WriteFour(low % 10'000, out + 11);
        int count = Decimal::kPrecision;
        while (count > 0 && out[count - 1] == '0') {
            --count;
        }
        return count;
    }
}

} // namespace

Decimal DecimalFromLeadingDigits(std::uint64_t digits, int exponent) {
    QUINDREL_EXPECTS(digits < kTenToThe18);
    Decimal decimal;
    decimal.exponent = exponent;

    // For a few binary exponents, all of them below 10^-200 or beyond the double range, the
    // exponent estimated from the binary one is one too large and the digits start with a zero;
    // they are moved up once so that the text starts with a significant digit.
    constexpr std::uint64_t kTenToThe17 = kTenToThe18 / 10;
    if (digits < kTenToThe17) {
        digits *= 10;
        --decimal.exponent;
    }

    // Round half up to 15 digits: only the 16th digit decides, that is whether the three
    // digits dropped are 500 or more. A carry past the first digit leaves "1" and a larger
    // exponent.
    constexpr std::uint64_t kTenToTheDropped = 1000;
    constexpr std::uint64_t kTenToThePrecision = kTenToThe18 / kTenToTheDropped;
    static_assert(kDigitCount - kPrecision == 3);
    const std::uint64_t kept = digits / kTenToTheDropped;
    const bool roundUp = digits - kept * kTenToTheDropped >= kTenToTheDropped / 2;
    digits = kept + (roundUp ? 1 : 0);
    if (digits == kTenToThePrecision) {
        digits /= 10;
        ++decimal.exponent;
    }
    // All 15 digits written, then the trailing zeros left out; a zero keeps one "0".
    decimal.count = WriteFifteenDigits(digits, decimal.digits.data());
    if (decimal.count == 0) {
        decimal.digits[0] = '0';
    }
    return decimal;
}

char* LayoutDecimal(const Decimal& decimal, bool negative, char separator, char* out) {
    if (negative) {
        *out++ = '-';
    }
    const int e = decimal.exponent;
    const char* digits = decimal.digits.data();
    // Runs of at most 16 characters, copied as one block of 16 whatever their length: the
    // digits and `out` have the room for it, and what lands past the run is written over next
    // or lies past the text's end.
    constexpr std::size_t kBlock = 16;
    static_assert(Decimal::kRoom >= Decimal::kPrecision + kBlock);
    auto copy = [&out](const char* from, int count) {
        std::memcpy(out, from, kBlock);
        out += count;
    };
    auto zeros = [&out](int count) {
        std::memset(out, '0', kBlock);
        out += count;
    };
    if (e >= 1 && e <= kPrecision) {
        const int whole = e < decimal.count ? e : decimal.count;
        copy(digits, whole);
        zeros(e - whole);
        if (decimal.count > e) {
            *out++ = separator;
            copy(digits + e, decimal.count - e);
        }
    } else if (e >= -3 && e <= 0) {
        *out++ = '0';
        *out++ = separator;
        zeros(-e);
        copy(digits, decimal.count);
    } else {
        *out++ = digits[0];
        if (decimal.count > 1) {
            *out++ = separator;
            copy(digits + 1, decimal.count - 1);
        }
        *out++ = 'E';
        const int shown = e - 1;
        if (shown < 0) {
            *out++ = '-';
        }
        // |E - 1| stays below 5000 for every extended value: at most four digits.
        std::array<char, 4> exponentDigits{};
        int count = 0;
        int rest = shown < 0 ? -shown : shown;
        do {
            exponentDigits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (count > 0) {
            *out++ = exponentDigits[static_cast<std::size_t>(--count)];
        }
    }
    return out;
}

} // namespace conversion
