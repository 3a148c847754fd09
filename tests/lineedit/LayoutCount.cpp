// The count of characters laid out is taken where every layout starts: this test program
// defines the toolkit's QTextLayout::setText itself, which takes precedence over the
// toolkit's own for every caller in the process; it counts and hands on to the toolkit's.
#include "LayoutCount.h"

#include <QTextLayout>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace lineedit_test {
namespace {
qsizetype laidOut = 0;
} // namespace

qsizetype CharactersLaidOut() {
    return laidOut;
}

} // namespace lineedit_test

void QTextLayout::setText(const QString& string) {
    using Function = void (*)(QTextLayout*, const QString&);
    static const Function toolkit = [] {
        void* found = dlsym(RTLD_NEXT, "_ZN11QTextLayout7setTextERK7QString");
        if (found == nullptr) {
            std::fprintf(stderr, "The toolkit's QTextLayout::setText was not found\n");
            std::exit(2);
        }
        return reinterpret_cast<Function>(found);
    }();
    lineedit_test::laidOut += string.size();
    toolkit(this, string);
}
