#pragma once

#include <memory>

namespace widget_test {

// What one widget test program sets up once the toolkit's application exists (the program's
// application object, the standard control classes, a double-click time), kept alive while its
// tests run. Each widget test program defines it beside its tests; the shared main calls it.
std::shared_ptr<void> PrepareProgram();

} // namespace widget_test
