// Runs a libFuzzer target without libFuzzer: first on the files named on the command line,
// then on seeded random texts made of the target's tokens (ReplayTokens). Lets every test run (and
// the sanitizer build) exercise the fuzz target's checks without clang.

#include "ReplayTokens.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

std::string RandomText(std::mt19937_64& random) {
    static const std::vector<std::string> tokens = ReplayTokens();
    std::string text;
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) {
        text += tokens[random() % tokens.size()];
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        Run(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    std::mt19937_64 random(2026);
    for (int i = 0; i < 100000; ++i) {
        Run(RandomText(random));
    }
    std::printf("%d files and 100000 random texts passed\n", argc - 1);
    return 0;
}
