#pragma once

// Readable, stable names for the cases of parameterised tests, so that `ctest -N` says what
// each case covers and `ctest -R` can pick one. A name may hold only letters, digits and "_".

#include <cstdint>
#include <string>
#include <string_view>

namespace quindrel::testnames {

namespace detail {

inline std::string Word(char32_t c, bool prose) {
    if (prose && (c == ' ' || c == ',' || c == '\'')) {
        return ""; // only the "_" that joins the words around it
    }
    switch (c) {
    case '-':
        return "minus";
    case '+':
        return "plus";
    case '.':
        return "point";
    case ',':
        return "comma";
    case ' ':
        return "space";
    case '\t':
        return "tab";
    case '\r':
        return "CR";
    case '\n':
        return "LF";
    case '\0':
        return "NUL";
    case '\'':
        return "quote";
    case '<':
        return "lt";
    case '>':
        return "gt";
    case '/':
        return "slash";
    case '%':
        return "percent";
    case '&':
        return "amp";
    case '!':
        return "bang";
    case ':':
        return "colon";
    case '(':
        return "lparen";
    case ')':
        return "rparen";
    case '_':
        return "underscore";
    default: {
        static const char hex[] = "0123456789ABCDEF";
        std::string word = "U";
        for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
            word += hex[(c >> shift) & 0xF];
        }
        return word;
    }
    }
}

inline bool IsPlain(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The next code point of UTF-8 text; a byte that starts no sequence stands for itself.
inline char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    char32_t c = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

} // namespace detail

// A text as a name: letters and digits as they stand, every other character as a word
// ("minus", "point", "space", "U6444" for a Chinese character...), words and runs of
// letters and digits joined by "_"; a run of more than four equal characters as the
// character and its count ("9x4933"); the empty text as "empty". In prose a space, a comma
// and an apostrophe are only the "_" between words.
inline std::string TextName(std::string_view text, bool prose = false) {
    if (text.empty()) {
        return "empty";
    }
    std::string name;
    bool lastPlain = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t c = detail::NextCodePoint(text, i);
        const std::size_t width = i - start;
        std::size_t run = 1;
        while (i + width <= text.size() && text.substr(i, width) == text.substr(start, width)) {
            i += width;
            ++run;
        }
        const bool plain = detail::IsPlain(c);
        std::string part = plain ? std::string(1, static_cast<char>(c)) : detail::Word(c, prose);
        if (run > 4) {
            part = (plain ? part : part + "_") + "x" + std::to_string(run);
        } else if (plain) {
            part = std::string(run, static_cast<char>(c));
        } else {
            for (std::size_t k = 1; k < run; ++k) {
                part += "_" + detail::Word(c, prose);
            }
        }
        if (part.empty()) { // spaces in prose
            name += std::string(run, '_');
            lastPlain = false;
            continue;
        }
        if (!name.empty() && name.back() != '_' && !(plain && lastPlain && run <= 4)) {
            name += "_";
        }
        name += part;
        lastPlain = plain && run <= 4;
    }
    return name;
}

inline std::string ProseName(std::string_view text) {
    return TextName(text, true);
}

} // namespace quindrel::testnames
