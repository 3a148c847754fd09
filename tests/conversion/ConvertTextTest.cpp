#include "conversion/ConvertText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace conversion {
namespace {

using namespace std::string_literals;

struct TextCase {
    Direction direction;
    std::string source;
    Outcome outcome;
    std::string result;
};

void PrintTo(const TextCase& textCase, std::ostream* out) {
    *out << (textCase.direction == Direction::CelsiusToFahrenheit ? "c2f" : "f2c") << " of "
         << textCase.source.size() << " bytes";
}

class ConvertTextCases : public ::testing::TestWithParam<TextCase> {};

// The result replaces whatever the string held, so one string serves many conversions.
TEST_P(ConvertTextCases, GivesTheResultOrTheFailureMessage) {
    const TextCase& param = GetParam();
    std::string result = "left over from an earlier conversion";
    EXPECT_EQ(ConvertText(param.direction, param.source, '.', result), param.outcome);
    EXPECT_EQ(result, param.result);
}

constexpr Direction kCToF = Direction::CelsiusToFahrenheit;
constexpr Direction kFToC = Direction::FahrenheitToCelsius;

// "CToF_36_6": the direction and the start of the source, letters and digits kept, the rest
// written as "_"; the case's number keeps names unique.
std::string CaseName(const ::testing::TestParamInfo<TextCase>& info) {
    std::string name = info.param.direction == kCToF ? "CToF_" : "FToC_";
    for (char c : info.param.source.substr(0, 12)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertTextCases,
    ::testing::Values(
        TextCase{kCToF, "36.6", Outcome::Converted, "97.88"},
        TextCase{kFToC, "-80.4", Outcome::Converted, "-62.4444444444445"},
        TextCase{kCToF, "1E-4999", Outcome::Converted, "32"},
        TextCase{kCToF, "1.2.3", Outcome::NotANumber,
                 "'1.2.3' is not a valid floating point value"},
        TextCase{kCToF, "", Outcome::NotANumber, "'' is not a valid floating point value"},
        // Every byte is quoted, NUL bytes and what follows them included.
        TextCase{kFToC,
                 "1.\0"s
                 "2",
                 Outcome::NotANumber,
                 "'1.\0"s
                 "2' is not a valid floating point value"},
        TextCase{kCToF, "1E499", Outcome::Overflow, "Floating point overflow"},
        TextCase{kFToC, "2" + std::string(308, '0'), Outcome::Overflow, "Floating point overflow"},
        TextCase{kCToF, "1" + std::string(308, '0'), Outcome::Overflow, "Floating point overflow"}),
    CaseName);

// The decimal separator is the one given, for reading and for writing.
TEST(ConvertText, UsesTheSeparatorGiven) {
    std::string result;
    EXPECT_EQ(ConvertText(kCToF, "36,6", ',', result), Outcome::Converted);
    EXPECT_EQ(result, "97,88");
    EXPECT_EQ(ConvertText(kCToF, "36.6", ',', result), Outcome::NotANumber);
}

} // namespace
} // namespace conversion
