// The number text operations and the formulas, in the build's arithmetic (the processor's
// extended type on x86), against the same steps in Extended: the same outcome and bits for
// each operation on any text, and on x86 the same bits for every operation and step of the
// processor's type, whatever the processor was set to before.

#include "ConversionAgainstExtended.h"
#include "ExtendedOperands.h"
#include "SameBits.h"
#include "X87Reference.h"

#include "conversion/DecimalDigits.h"
#include "conversion/NarrowToDouble.h"
#include "conversion/NativeExtended.h"
#include "conversion/NumberScan.h"
#include "conversion/NumberText.h"
#include "conversion/ScannedValue.h"
#include "conversion/TemperatureFormulas.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace conversion {
namespace {

// Texts a converter meets and the ones that trouble a parser: short values, long digit runs,
// exponents small and far beyond the ranges, values at the edges of the double and extended
// ranges, zeros, spaces, the other separator, stray bytes (NULs included) and fragments.
class TrickyTexts {
public:
    explicit TrickyTexts(std::uint64_t seed) : random_(seed) {}

    std::string Next(char separator) {
        std::string text;
        switch (Below(10)) {
        case 0:
        case 1: // short values, as typed
            text = Sign() + std::to_string(Below(400));
            if (Below(3) != 0) {
                text += separator + Digits(1 + Below(3));
            }
            break;
        case 2: // long digit runs
            text = Sign() + Digits(Below(30)) + separator + Digits(Below(60));
            break;
        case 3: // a run too long for any format, now and then
            text = Sign() + Digits(Below(8) == 0 ? 4900 + Below(100) : 20 + Below(200));
            break;
        case 4: // exponents anywhere up to and beyond the ranges
            text = Sign() + Digits(1 + Below(20)) + separator + Digits(Below(20)) + Exponent(5100);
            break;
        case 5: // near the edges of the double range and of the extended range
            text = Sign() + Digits(1) + separator + Digits(Below(25)) + Edge();
            break;
        case 6: // zeros and leading zeros
            text = Sign() + std::string(Below(30), '0') + (Below(2) == 0 ? "" : Digits(Below(5))) +
                   separator + std::string(Below(40), '0') + Digits(Below(5));
            if (Below(2) == 0) {
                text += Exponent(400);
            }
            break;
        case 7: // fragments: a lone separator, sign or exponent
            text = Pick({"",    ".",   ",", "-",     "+",   "-.",  "+,",   "e",   "E5",  "1e",
                         "1E+", "1E-", " ", "  7  ", "- 4", "--5", "0x10", "nan", "inf", "1e5e5"});
            break;
        default: // a valid text with a stray byte put in, or spaces around it
            text = Sign() + Digits(1 + Below(18)) + separator + Digits(Below(18));
            if (Below(2) == 0) {
                text.insert(
                    Below(text.size() + 1), 1,
                    Pick({'\0', ' ', '\t', '\r', '+', '-', 'e', '.', ',', 'x', '\xC3', '\xFF'}));
            } else {
                text = std::string(Below(3), ' ') + text + std::string(Below(3), ' ');
            }
            break;
        }
        return text;
    }

private:
    std::size_t Below(std::size_t limit) { return static_cast<std::size_t>(random_() % limit); }
    std::string Sign() { return Pick({"", "", "-", "+"}); }
    std::string Digits(std::size_t count) {
        std::string run;
        for (std::size_t i = 0; i < count; ++i) {
            run += static_cast<char>('0' + Below(10));
        }
        return run;
    }
    std::string Exponent(std::size_t limit) {
        return Pick({"e", "E"}) + Pick({"", "+", "-"}) +
               std::string(Below(4) == 0 ? Below(4) : 0, '0') + std::to_string(Below(limit));
    }
    std::string Edge() {
        const int edges[] = {308,  -308, 307,   -307,  309,   -324, -323, -320,
                             4931, 4932, -4931, -4950, -4951, 4933, 291,  -291};
        const int edge = edges[Below(std::size(edges))];
        const int exponent = edge + static_cast<int>(Below(5)) - 2;
        return "E" + std::to_string(exponent);
    }
    template <class T> T Pick(std::initializer_list<T> choices) {
        return *(choices.begin() + Below(choices.size()));
    }
    std::string Pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + Below(choices.size()));
    }

    std::mt19937_64 random_;
};

// The operations on every machine, in the build's arithmetic, against their steps taken in
// Extended through the same templates.
TEST(ConversionInTheBuildsArithmetic, GivesExtendedsBitsAndTextsForTrickyTexts) {
    TrickyTexts texts(1215);
    int mismatches = 0;
    for (int i = 0; i < 300000 && mismatches < 10; ++i) {
        const char separator = i % 4 == 3 ? ',' : '.';
        const std::string text = texts.Next(separator);
        const Direction direction =
            i % 2 == 0 ? Direction::CelsiusToFahrenheit : Direction::FahrenheitToCelsius;
        const std::string difference = DifferenceFromExtended(text, separator, direction);
        if (!difference.empty()) {
            ++mismatches;
            ADD_FAILURE() << "\"" << text << "\": " << difference;
        }
    }
}

#ifdef QUINDREL_NATIVE_EXTENDED

// What the operations of a conversion give for one text, one after the other: the parsed value,
// its text, the narrowed double, both formulas' results and their texts ("-" for a step that
// failed).
std::string Steps(const std::string& text, char separator) {
    ExtendedValue parsed;
    if (!TryNumberFromText(text, separator, parsed)) {
        return "-";
    }
    std::string steps = Describe(ToExtended(parsed)) + " " + NumberToText(parsed, separator);
    double value = 0;
    if (!TryNarrowToDouble(parsed, value)) {
        return steps + " -";
    }
    ExtendedStatus status;
    for (const double result :
         {CelsiusToFahrenheit(value, status), FahrenheitToCelsius(value, status)}) {
        steps += " " + NumberToText(ExtendedValue::FromDouble(result), separator);
    }
    return steps + (status.overflow ? " overflow" : "");
}

// The x87 control word as it is now.
std::uint16_t ControlWordNow() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Sets the x87 control word for its lifetime, as a library might. The exception flags raised so
// far are cleared first: an unmasked exception whose flag is set would trap at the next x87
// instruction.
class ControlWord {
public:
    explicit ControlWord(std::uint16_t word) {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
    }
    ~ControlWord() { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(saved_) : "memory"); }
    ControlWord(const ControlWord&) = delete;
    ControlWord& operator=(const ControlWord&) = delete;

private:
    std::uint16_t saved_ = 0;
};

// A library that set 53-bit precision, rounding upward or an unmasked overflow before the call
// changes no digit, and gets its setting back.
TEST(ConversionInTheBuildsArithmetic, GivesTheSameDigitsWhateverTheProcessorWasSetTo) {
    constexpr std::uint16_t kDefault = 0x037F;
    ASSERT_EQ(ControlWordNow(), kDefault);
    std::vector<std::string> sources = {"-80.4",
                                        "8345.2",
                                        "36.6",
                                        "1E499",
                                        "1E-4940",
                                        "-17.77777777777778",
                                        std::string(4933, '9')};
    TrickyTexts texts(2027);
    for (int i = 0; i < 3000; ++i) {
        sources.push_back(texts.Next('.'));
    }
    std::vector<std::string> expected;
    for (const std::string& source : sources) {
        expected.push_back(Steps(source, '.'));
    }
    // 53-bit precision; rounding upward; rounding toward zero with 24-bit precision; an
    // unmasked overflow and invalid operation.
    for (const std::uint16_t word : {std::uint16_t{0x027F}, std::uint16_t{0x0B7F},
                                     std::uint16_t{0x0C7F}, std::uint16_t{0x0376}}) {
        ControlWord setting(word);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(Steps(sources[i], '.'), expected[i])
                << "\"" << sources[i] << "\" with control word " << std::hex << word;
            ASSERT_EQ(ControlWordNow(), word) << "not restored after \"" << sources[i] << "\"";
        }
    }
    EXPECT_EQ(ControlWordNow(), kDefault);
}

// The operations: the same bits as Extended's wherever operands and result are normal.
TEST(NativeExtended, OperationsGiveExtendedsBitsForNormalNumbers) {
    testing::OperandSource operands(87);
    auto normal = [](Extended v) { return v.BiasedExponent() != 0 && v.IsFinite(); };
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const Extended a = operands.Next();
        const Extended b = operands.Near(a, true);
        if (!normal(a) || !normal(b)) {
            continue;
        }
        const NativeExtended x = NativeExtended::FromExtended(a);
        const NativeExtended y = NativeExtended::FromExtended(b);
        ASSERT_TRUE(SameBits(x.ToExtended(), a));
        ExtendedStatus status;
        UncheckedStatus unchecked;
        auto check = [&](const char* name, Extended expected, NativeExtended actual) {
            if (normal(expected)) {
                ++compared;
                EXPECT_TRUE(SameBits(actual.ToExtended(), expected))
                    << name << " of " << std::hex << a.BiasedExponent() << ":" << a.Significand()
                    << " and " << b.BiasedExponent() << ":" << b.Significand();
            }
        };
        check("sum", Add(a, b, status), Add(x, y, unchecked));
        check("difference", Subtract(a, b, status), Subtract(x, y, unchecked));
        check("product", Multiply(a, b, status), Multiply(x, y, unchecked));
        check("quotient", Divide(a, b, status), Divide(x, y, unchecked));
        check("integer", RoundToInteger(a, status), RoundToInteger(x, unchecked));
        EXPECT_EQ(Compare(a, b), Compare(x, y));
        const double narrowed = ToDouble(a, status);
        if (__builtin_isnormal(narrowed)) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(x, unchecked)),
                      std::bit_cast<std::uint64_t>(narrowed));
        }
        EXPECT_EQ(x.BinaryExponent(), a.BinaryExponent());
    }
    EXPECT_GT(compared, 100000);
}

TEST(NativeExtended, RoundsToIntegersTiesToEvenAndReadsThemBack) {
    UncheckedStatus unchecked;
    ExtendedStatus status;
    const long double values[] = {0.5L,           1.5L,           2.5L,    -0.5L,
                                  -2.5L,          0.49999L,       1e18L,   1.5e18L + 0.5L,
                                  0x1p63L - 0.5L, 0x1p62L + 0.5L, 0x1p64L, -0x1p63L - 1,
                                  12345.678L,     0.0L,           -0.0L};
    for (const long double value : values) {
        const NativeExtended native(value);
        const Extended expected = RoundToInteger(native.ToExtended(), status);
        const NativeExtended rounded = RoundToInteger(native, unchecked);
        EXPECT_TRUE(SameBits(rounded.ToExtended(), expected)) << static_cast<double>(value);
        if (rounded.Value() >= 0 && rounded.Value() < 0x1p63L) {
            EXPECT_EQ(rounded.ToUnsignedInteger(), expected.ToUnsignedInteger())
                << static_cast<double>(value);
        }
    }
}

// Parsing: where the processor's value is normal, it is Extended's value.
TEST(NativeExtended, ParsesToExtendedsBitsWhereTheValueIsNormal) {
    TrickyTexts texts(4933);
    int compared = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string text = texts.Next('.'); // the scanned number points into it
        ScannedNumber scanned;
        if (!ScanNumberText(text, '.', scanned)) {
            continue;
        }
        NativeExtended native;
        ValueOfScannedNumber(scanned, native);
        if (!native.IsNormal()) {
            continue;
        }
        Extended exact;
        ASSERT_TRUE(ValueOfScannedNumber(scanned, exact));
        EXPECT_TRUE(SameBits(native.ToExtended(), exact)) << text;
        ++compared;
    }
    EXPECT_GT(compared, 50000);
}

// The formulas and the text of every kind of normal double: random bit patterns, integers,
// and values whose text rounds at the 15th digit.
TEST(NativeExtended, GivesExtendedsFormulaResultsAndTextsForNormalDoubles) {
    std::mt19937_64 random(1859);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0:
            value = std::bit_cast<double>(random());
            break;
        case 1:
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000);
            break;
        default:
            value = static_cast<double>(static_cast<std::int64_t>(random() % 100000000000000000)) *
                    (i % 2 == 0 ? 1e-3 : 1e-16);
            break;
        }
        if (!__builtin_isnormal(value)) {
            continue;
        }
        std::string native;
        std::string exact;
        AppendNumberTextIn(NativeExtended::FromDouble(value), '.', native);
        AppendNumberTextIn(Extended::FromDouble(value), '.', exact);
        EXPECT_EQ(native, exact) << std::hexfloat << value;

        ExtendedStatus status;
        UncheckedStatus unchecked;
        for (const Direction direction :
             {Direction::CelsiusToFahrenheit, Direction::FahrenheitToCelsius}) {
            const bool toF = direction == Direction::CelsiusToFahrenheit;
            const double expected = toF ? CelsiusToFahrenheitIn<Extended>(value, status)
                                        : FahrenheitToCelsiusIn<Extended>(value, status);
            const double actual = toF ? CelsiusToFahrenheitIn<NativeExtended>(value, unchecked)
                                      : FahrenheitToCelsiusIn<NativeExtended>(value, unchecked);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
                << std::hexfloat << value;
        }
    }
}

#endif

} // namespace
} // namespace conversion
