#pragma once

namespace forms {

// number × multiplier ÷ divisor, computed without overflow and rounded to the nearest
// integer, halves away from zero: how stored sizes and positions are scaled.
inline int MulDiv(int number, int multiplier, int divisor) {
    const long long product = static_cast<long long>(number) * multiplier;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

} // namespace forms
