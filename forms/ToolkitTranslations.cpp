/*
 * Builds a translator for a locale and hands it back only once it is both loaded and installed.
 */
#include "ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace forms {

QTranslator* InstallToolkitTranslations(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::English ||
        QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A failed load skips the install; after either failure the translator is deleted, as its
    // parent would otherwise keep it for the application's life.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace forms
