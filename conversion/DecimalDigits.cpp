#include "conversion/DecimalDigits.h"

#include <array>
#include <cstddef>
#include <cstdint>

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

// Drops a run of `Count` trailing zeros from a nonzero number, if it ends in one. The power is
// a constant, so the compiler divides by multiplying.
template <int Count> void DropZeroRun(std::uint64_t& digits, int& count) {
    constexpr std::uint64_t power = [] {
        std::uint64_t p = 1;
        for (int i = 0; i < Count; ++i) {
            p *= 10;
        }
        return p;
    }();
    if (digits % power == 0) {
        digits /= power;
        count -= Count;
    }
}

// Writes the last `count` decimal digits of a number, with leading zeros, two at a time.
void WriteDigits(std::uint64_t value, int count, char* out) {
    int i = count;
    while (i >= 2) {
        const char* pair = kDigitPairs.data() + 2 * (value % 100);
        out[--i] = pair[1];
        out[--i] = pair[0];
        value /= 100;
    }
    if (i == 1) {
        out[0] = static_cast<char>('0' + value % 10);
    }
}

} // namespace

Decimal DecimalFromLeadingDigits(std::uint64_t digits, int exponent) {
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

    // Round half up to 15 digits: only the 16th digit decides. A carry past the first digit
    // leaves "1" and a larger exponent.
    constexpr int kDropped = kDigitCount - kPrecision;
    constexpr std::uint64_t kTenToTheDropped = 1000;
    constexpr std::uint64_t kTenToThePrecision = kTenToThe18 / kTenToTheDropped;
    static_assert(kDropped == 3);
    const bool roundUp = (digits / (kTenToTheDropped / 10)) % 10 >= 5;
    digits = digits / kTenToTheDropped + (roundUp ? 1 : 0);
    if (digits == kTenToThePrecision) {
        digits /= 10;
        ++decimal.exponent;
    }
    // Trailing zeros dropped, 8, 4, 2 and 1 at a time: a nonzero number of 15 digits ends in
    // at most 14 zeros.
    decimal.count = kPrecision;
    if (digits == 0) {
        decimal.count = 0;
        decimal.digits[0] = '0';
    } else {
        DropZeroRun<8>(digits, decimal.count);
        DropZeroRun<4>(digits, decimal.count);
        DropZeroRun<2>(digits, decimal.count);
        DropZeroRun<1>(digits, decimal.count);
    }
    WriteDigits(digits, decimal.count, decimal.digits.data());
    return decimal;
}

char* LayoutDecimal(const Decimal& decimal, bool negative, char separator, char* out) {
    if (negative) {
        *out++ = '-';
    }
    const int e = decimal.exponent;
    const char* digits = decimal.digits.data();
    auto copy = [&out](const char* from, int count) {
        for (int i = 0; i < count; ++i) {
            *out++ = from[i];
        }
    };
    auto zeros = [&out](int count) {
        for (int i = 0; i < count; ++i) {
            *out++ = '0';
        }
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
