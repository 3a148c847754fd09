// Whole conversions (parse, formula, format) on a fixed mix of inputs, side by side with glibc's
// strtold + snprintf("%.15Lg") on the same inputs; prints how many times faster ours is.
// A second benchmark parses digit runs of growing length to show the time is linear in it. A
// third pair prices an invalid text reported by an exception against one reported by a value.

#include "batch/BatchConversion.h"
#include "conversion/ConversionErrors.h"
#include "conversion/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace conversion;
using batch::ConvertText;

// What people type, what comes back from the window, and a few long texts.
const std::vector<std::string> kInputs = {
    "36.6",
    "-40",
    "98.6",
    "100",
    "0",
    "-273.15",
    "37.7777777777778",
    "-17.7777777777778",
    "1000000000000000",
    "123456789012345678",
    "1e5",
    "32.0001",
    "8345.2",
    "0.000123",
    "1.8E20",
    "5.55555555573998E-5",
    "212",
    "-80.4",
    "3.14159265358979323846264338327950288",
    "25",
};

using Converter = batch::TextOutcome (*)(Direction, std::string_view, char, std::string&);

template <Converter Convert> void Whole(benchmark::State& state) {
    std::size_t bytes = 0;
    std::string text;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            const Direction direction =
                i % 2 == 0 ? Direction::CelsiusToFahrenheit : Direction::FahrenheitToCelsius;
            Convert(direction, kInputs[i], '.', text);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs.size()));
}

// The conversion as the batch tool does it.
void Ours(benchmark::State& state) {
    Whole<&ConvertText>(state);
}

void Glibc(benchmark::State& state) {
    char buffer[64];
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            char* end = nullptr;
            const double value = static_cast<double>(std::strtold(kInputs[i].c_str(), &end));
            long double x = value;
            x = i % 2 == 0 ? x * 9 / 5 + 32 : (x - 32) * 5 / 9;
            const double result = static_cast<double>(x);
            bytes += static_cast<std::size_t>(
                std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(result)));
            benchmark::DoNotOptimize(buffer);
            benchmark::DoNotOptimize(end);
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs.size()));
}

// Texts of n characters: leading zeros before a digit (valid), a run of digits (invalid once
// it leaves the extended range) and a long fraction that vanishes.
void ParseLength(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> texts = {std::string(length - 1, '0') + "7",
                                            std::string(length, '7'),
                                            "0." + std::string(length - 3, '0') + "1"};
    for (auto _ : state) {
        for (const std::string& text : texts) {
            try {
                benchmark::DoNotOptimize(NumberFromText(text, '.'));
            } catch (const std::exception&) {
            }
        }
    }
    state.SetComplexityN(state.range(0));
}

// Invalid texts as a batch of lines has them: the failure raised and caught, or returned.
const std::vector<std::string> kInvalid = {"abc", "1.2.3", "--5", "12x", "1,5", "36.6C"};

void InvalidRaised(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& text : kInvalid) {
            try {
                benchmark::DoNotOptimize(NumberFromText(text, '.'));
            } catch (const EConvertError& error) {
                bytes += std::string(error.what()).size();
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInvalid.size()));
}

void InvalidReturned(benchmark::State& state) {
    std::size_t bytes = 0;
    std::string message;
    for (auto _ : state) {
        for (const std::string& text : kInvalid) {
            ConvertText(Direction::CelsiusToFahrenheit, text, '.', message);
            bytes += message.size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInvalid.size()));
}

BENCHMARK(Ours);
BENCHMARK(Glibc);
BENCHMARK(InvalidRaised);
BENCHMARK(InvalidReturned);
BENCHMARK(ParseLength)->RangeMultiplier(4)->Range(16, 1 << 16)->Complexity(benchmark::oN);

// Keeps the items per second of the two whole-conversion benchmarks.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            const bool single = run.run_type == Run::RT_Iteration;
            if (items != run.counters.end() && (single || run.aggregate_name == "mean")) {
                rates_[run.run_name.function_name] = items->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio() const {
        const auto ours = rates_.find("Ours");
        const auto glibc = rates_.find("Glibc");
        if (ours != rates_.end() && glibc != rates_.end() && glibc->second > 0) {
            std::printf("conversions per second: ours %.0f, glibc %.0f, ratio %.2fx\n",
                        ours->second, glibc->second, ours->second / glibc->second);
        }
    }

private:
    std::map<std::string, double> rates_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
