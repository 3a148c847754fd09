/*
 * Writes one line to stderr and aborts, which skips destructors and exit handlers and keeps the
 * noreturn promise.
 */
#include "conversion/Precondition.h"

#include <cstdio>
#include <cstdlib>

namespace conversion {

void PreconditionBroken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace conversion
