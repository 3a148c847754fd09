#pragma once

// Eight characters of a text at once, loaded into a 64-bit word with the first character in
// the lowest byte: how many of them are digits, and the value of eight digits. Only for
// little-endian machines (kDigitWordsWork); elsewhere callers go one character at a time.

#include <bit>
#include <cstdint>
#include <cstring>

namespace conversion {

inline constexpr bool kDigitWordsWork = std::endian::native == std::endian::little;

// The eight characters from `text` on, which must all be there.
inline std::uint64_t LoadEightCharacters(const char* text) {
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// How many of the word's characters, from the first, are digits ("0" to "9"): 0 to 8. A byte is
// a digit when its high four bits are 3 and its low four bits, plus 6, stay below 16; neither
// test carries into the next byte.
inline int LeadingDigitCount(std::uint64_t word) {
    constexpr std::uint64_t kHigh = 0xF0F0'F0F0'F0F0'F0F0u;
    constexpr std::uint64_t kLow = 0x0F0F'0F0F'0F0F'0F0Fu;
    const std::uint64_t highNotThree = (word & kHigh) ^ 0x3030'3030'3030'3030u;
    const std::uint64_t lowAboveNine = ((word & kLow) + 0x0606'0606'0606'0606u) & kHigh;
    const std::uint64_t notDigit = highNotThree | lowAboveNine;
    return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The value of a word of eight digits, the first the most significant: pairs of digits are
// combined into bytes, pairs of those into 16-bit numbers, and the two halves into one, each
// step a multiplication that works on all the lanes at once.
inline std::uint32_t EightDigitsValue(std::uint64_t word) {
    constexpr std::uint64_t kLaneMask = 0x0000'00FF'0000'00FFu;
    constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1'000'000} << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10'000} << 32);
    word -= 0x3030'3030'3030'3030u;
    word = (word * 10) + (word >> 8);
    word = (((word & kLaneMask) * kHundredAndMillion) +
            (((word >> 16) & kLaneMask) * kOneAndTenThousand)) >>
           32;
    return static_cast<std::uint32_t>(word);
}

} // namespace conversion
