// quindrel-convert: the converter for scripts and pipelines.
//
//   quindrel-convert c2f|f2c TEXT   converts TEXT; exit 0, or 1 with the error on stderr
//   quindrel-convert c2f|f2c        converts each line of standard input
//
// Number text follows the decimal separator of the user's locale, as in the window.

#include "BatchConversion.h"

#include "conversion/DecimalSeparator.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::optional<batch::Direction> ParseDirection(const std::string& word) {
    if (word == "c2f") {
        return batch::Direction::CelsiusToFahrenheit;
    }
    if (word == "f2c") {
        return batch::Direction::FahrenheitToCelsius;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::optional<batch::Direction> direction =
        argc == 2 || argc == 3 ? ParseDirection(argv[1]) : std::nullopt;
    if (!direction) {
        std::cerr << "usage: quindrel-convert c2f|f2c [TEXT]\n";
        return kExitUsage;
    }
    conversion::ReadDecimalSeparatorFromLocale();

    if (argc == 2) {
        return batch::ConvertLines(*direction, std::cin, std::cout) ? 0 : kExitFailure;
    }
    const std::string text = argv[2];
    if (text.empty()) {
        return 0;
    }
    const batch::Outcome outcome = batch::ConvertText(*direction, text);
    if (!outcome.ok) {
        std::cerr << outcome.text << '\n';
        return kExitFailure;
    }
    std::cout << outcome.text << '\n';
    return 0;
}
