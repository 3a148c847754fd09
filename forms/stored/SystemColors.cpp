/*
 * Holds the one colour scheme in effect; setting another overwrites it in place, so references
 * from SystemColors stay valid.
 */
#include "SystemColors.h"

namespace forms {

namespace {
SystemColorScheme& CurrentScheme() {
    static SystemColorScheme scheme;
    return scheme;
}
} // namespace

const SystemColorScheme& SystemColors() {
    return CurrentScheme();
}

void SetSystemColors(const SystemColorScheme& scheme) {
    CurrentScheme() = scheme;
}

} // namespace forms
