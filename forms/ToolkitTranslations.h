#pragma once

#include <QLocale>

class QTranslator;

namespace forms {

// Installs the toolkit's own translations (its qtbase catalogue, from the toolkit's
// translations folder) for locale on the application, so that the toolkit's texts (the value
// boxes' context menu among them) speak the desktop's language. Nothing is loaded for the C
// locale or English, the toolkit's own language, and a missing catalogue leaves the texts in
// English. Returns the installed translator (owned by the application), or nullptr.
QTranslator* InstallToolkitTranslations(const QLocale& locale = QLocale::system());

} // namespace forms
