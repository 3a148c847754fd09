#pragma once

namespace forms {
class TApplication;
}

namespace mainwindow {

// The converter's own steps of the start, once the application object has initialized the
// toolkit: the classic look, the standard classes, the title and the window (Form1), not yet
// shown. The program and the tests that start the window take the same steps from here.
void CreateConverterWindow(forms::TApplication& application);

} // namespace mainwindow
