#include "ShapingCount.h"

#include <atomic>
#include <dlfcn.h>

namespace {

std::atomic<long> shaped{0};

} // namespace

// The program's definition comes before HarfBuzz's for the toolkit's libraries, which call it.
// HarfBuzz's types are opaque here (its headers are not needed): hb_bool_t is an int.
extern "C" int hb_shape_full(void* font, void* buffer, const void* features,
                             unsigned int featureCount, const char* const* shapers) {
    using Shape = int (*)(void*, void*, const void*, unsigned int, const char* const*);
    static const auto harfbuzz = reinterpret_cast<Shape>(dlsym(RTLD_NEXT, "hb_shape_full"));
    ++shaped;
    return harfbuzz(font, buffer, features, featureCount, shapers);
}

namespace lineedit_test {

long TextsShaped() {
    return shaped.load();
}

} // namespace lineedit_test
