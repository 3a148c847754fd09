// The toolkit's translations follow the desktop's language: run with the system locale set
// by the environment (LC_ALL) and the language the menus must show given as
// --menu-language=zh or --menu-language=C, the value box's context menu shows the same
// entries as the toolkit's own line edit, in that language.
#include "dialogs/ErrorBox.h"
#include "forms/TApplication.h"
#include "lineedit/SingleLineEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString menuLanguage; // from the command line

// The entries of a menu without their shortcuts.
QStringList Entries(QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries.append(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    return entries;
}

bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

const QStringList englishEntries = {QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                                    QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                                    QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                                    QStringLiteral("Select All")};

TEST(ToolkitTranslations, TheValueBoxMenuSpeaksTheDesktopsLanguage) {
    ASSERT_TRUE(menuLanguage == QLatin1String("zh") || menuLanguage == QLatin1String("C"))
        << "--menu-language=zh or --menu-language=C";

    lineedit::SingleLineEdit box;
    box.setText(QStringLiteral("36.6"));
    box.setSelection(0, 2);
    const std::unique_ptr<QMenu> ours(box.createStandardContextMenu());
    QLineEdit toolkits(QStringLiteral("36.6"));
    toolkits.setSelection(0, 2);
    const std::unique_ptr<QMenu> theirs(toolkits.createStandardContextMenu());

    const QStringList entries = Entries(ours.get());
    ASSERT_EQ(entries.size(), englishEntries.size());
    EXPECT_EQ(entries, Entries(theirs.get()).mid(0, entries.size()));
    if (menuLanguage == QLatin1String("C")) {
        EXPECT_EQ(entries, englishEntries);
    } else {
        for (const QString& entry : entries) {
            EXPECT_TRUE(HasChinese(entry)) << entry.toStdString();
        }
    }
}

// The error box's button is the program's own "OK" in every language, not the toolkit's
// translated standard button.
TEST(ToolkitTranslations, TheErrorBoxButtonReadsOkInEveryLanguage) {
    dialogs::ErrorBox box(QStringLiteral("Kalvostra--Quindrel V1.0"),
                          QStringLiteral("'1.2.3' is not a valid floating point value."));
    EXPECT_EQ(box.OkButton()->text(), QStringLiteral("OK"));
}

TEST(ToolkitTranslations, LoadNothingForTheToolkitsOwnLanguage) {
    EXPECT_EQ(forms::InstallToolkitTranslations(QLocale::c()), nullptr);
    EXPECT_EQ(forms::InstallToolkitTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom)),
              nullptr);
}

TEST(ToolkitTranslations, LeaveTheTextsInEnglishWithoutACatalogue) {
    // No catalogue of the toolkit's for this language.
    EXPECT_EQ(forms::InstallToolkitTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)),
              nullptr);
}

TEST(ToolkitTranslations, InstallTheCatalogueOfALanguageThatHasOne) {
    QTranslator* translator = forms::InstallToolkitTranslations(QLocale(QLocale::German));
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"),
              translator->translate("QLineEdit", "Select All"));
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--menu-language=")) {
            menuLanguage = QString::fromLatin1(argument.mid(16));
        }
    }
    // The language list of the session that runs the tests is not the one under test.
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    forms::TApplication applicationObject;
    applicationObject.Initialize();
    return RUN_ALL_TESTS();
}
