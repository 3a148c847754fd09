#pragma once

namespace forms {
class ClassRegistry;
class TApplication;
} // namespace forms

namespace mainwindow {

// Makes every class the window's stored layout names known to the form reader: the standard
// controls (TLabel, TEdit, TRadioButton, TBitBtn) and the styling classes (TFlatGroupBox,
// TXPMenu, TFlatHint). Called once, before the window is made.
void RegisterClasses(forms::ClassRegistry& classes);

// The converter's own steps of the start before its window is made, once the application object
// has initialized the toolkit: the classic look, the classes (RegisterClasses) and the title.
// The window's widget tests, which make their windows themselves, take the same steps from here.
void PrepareConverter(forms::TApplication& application);

// PrepareConverter, then the window (Form1), not yet shown. The program and the tests that start
// the whole window take the same steps from here.
void CreateConverterWindow(forms::TApplication& application);

} // namespace mainwindow
