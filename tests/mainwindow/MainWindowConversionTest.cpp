// The convert button runs the conversion command end to end; its failures reach the error
// display and the window goes on.
#include "../forms/MessageBoxCatcher.h"
#include "UserNumberLocale.h"
#include "conversion/ConversionErrors.h"
#include "forms/FormReader.h"
#include "forms/TApplication.h"
#include "mainwindow/UnitWd.h"
#include "tests/TestNames.h"

#include <QEvent>
#include <QTest>
#include <cfloat>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

class MainWindowConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form reads the user's decimal separator as it is made.
        userLocale.emplace(localeSeparator);
        form = std::make_unique<mainwindow::TForm1>();
        forms::ReadStoredLayout(form.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    char localeSeparator = '.';
    std::optional<UserNumberLocale> userLocale;
    std::unique_ptr<mainwindow::TForm1> form;
};

struct Conversion {
    bool celsiusToFahrenheit;
    const char* source;
    const char* target;       // the target box afterwards
    const char* errorMessage; // shown by the error display, or empty; %1: the whole source
    int leadingZeros = 0;     // "0"s put before the source text
};

void PrintTo(const Conversion& c, std::ostream* os) {
    *os << (c.celsiusToFahrenheit ? "C to F of " : "F to C of ");
    if (c.leadingZeros > 0) {
        *os << c.leadingZeros << " zeros and ";
    }
    *os << c.source;
}

class ConvertButtonTest : public MainWindowConversionTest,
                          public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConvertButtonTest, ClickConvertsOrShowsTheFailure) {
    const Conversion c = GetParam();
    (c.celsiusToFahrenheit ? form->RadioButton1 : form->RadioButton2)->setChecked(true);
    controls::TEdit* source = c.celsiusToFahrenheit ? form->Edit1 : form->Edit2;
    controls::TEdit* target = c.celsiusToFahrenheit ? form->Edit2 : form->Edit1;
    const QString sourceText =
        QString(c.leadingZeros, QLatin1Char('0')) + QString::fromUtf8(c.source);
    source->setText(sourceText);
    target->setText(QStringLiteral("before"));

    MessageBoxCatcher catcher;
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const bool fails = *c.errorMessage != '\0';
    EXPECT_EQ(target->text(), fails ? QStringLiteral("before") : QString::fromUtf8(c.target));
    EXPECT_EQ(source->text(), sourceText);
    EXPECT_EQ(catcher.Count(), fails ? 1 : 0);
    if (fails) {
        const QString message = QString::fromUtf8(c.errorMessage);
        EXPECT_EQ(catcher.Caught().caption, QStringLiteral("Kalvostra--Quindrel V1.0"));
        EXPECT_EQ(catcher.Caught().text,
                  message.contains(QStringLiteral("%1")) ? message.arg(sourceText) : message);
    }
    // The focus stays where the click put it: on the button, also after an error box.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertButtonTest,
    ::testing::Values(
        Conversion{true, "100", "212", ""}, Conversion{false, "212", "100", ""},
        Conversion{true, "-40", "-40", ""}, Conversion{false, "100", "37.7777777777778", ""},
        Conversion{true, "1.2.3", "", "'1.2.3' is not a valid floating point value."},
        Conversion{true, "<b>x</b>", "", "'<b>x</b>' is not a valid floating point value."},
        Conversion{true, "1E499", "", "Floating point overflow."},
        // Text of any length is converted or quoted whole, never cut.
        Conversion{true, "12345", "22253", "", 32765}, Conversion{false, "212", "100", "", 100000},
        Conversion{true, "1.2.3", "", "'%1' is not a valid floating point value.", 40000}),
    [](const ::testing::TestParamInfo<Conversion>& info) {
        const Conversion& c = info.param;
        return std::string(c.celsiusToFahrenheit ? "CToF_" : "FToC_") +
               (c.leadingZeros > 0 ? std::to_string(c.leadingZeros) + "_zeros_and_" : "") +
               quindrel::testnames::TextName(c.source);
    });

TEST_F(MainWindowConversionTest, EmptySourceBoxChangesNothing) {
    form->RadioButton2->setChecked(true);
    form->Edit1->setText(QStringLiteral("5"));
    MessageBoxCatcher catcher;
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(catcher.Count(), 0);
}

// Pasted text with a NUL byte: the error box quotes all of it, and Ctrl+C copies it exactly.
TEST_F(MainWindowConversionTest, PastedNulIsQuotedWholeInTheErrorBox) {
    const QString pasted = QStringLiteral("12") + QChar(u'\0') + QStringLiteral("34");
    form->Edit1->setText(pasted);
    MessageBoxCatcher catcher;
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(catcher.Count(), 1);
    const QString expected =
        QStringLiteral("'") + pasted + QStringLiteral("' is not a valid floating point value.");
    EXPECT_EQ(catcher.Caught().text, expected);
    EXPECT_EQ(catcher.Caught().shownText.size(), expected.size());
    EXPECT_EQ(catcher.Caught().copied.section(u'\n', 3, 3), expected);
}

// Where the user's decimal symbol is ",", the key filter lets it be typed as well as ".";
// the conversion reads "," and writes ",", and a typed "." is still not a number.
struct TypedUnderComma {
    const char* typed;
    const char* edit1;  // the Celsius box after typing
    const char* result; // the Fahrenheit box after converting, or the error box's text
};

void PrintTo(const TypedUnderComma& c, std::ostream* os) {
    *os << "typed " << c.typed;
}

class CommaSeparatorTypingTest : public MainWindowConversionTest,
                                 public ::testing::WithParamInterface<TypedUnderComma> {
protected:
    void SetUp() override {
        localeSeparator = ',';
        MainWindowConversionTest::SetUp();
    }
};

TEST_P(CommaSeparatorTypingTest, TypedTextConvertsWithTheComma) {
    const TypedUnderComma c = GetParam();
    ASSERT_EQ(form->DecimalSeparator(), ',');
    form->Edit2->setText(QStringLiteral("before"));
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, QString::fromUtf8(c.typed));
    EXPECT_EQ(form->Edit1->text(), QString::fromUtf8(c.edit1));
    MessageBoxCatcher catcher;
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const QString result = QString::fromUtf8(c.result);
    if (result.endsWith(u'.')) {
        EXPECT_EQ(catcher.Count(), 1);
        EXPECT_EQ(catcher.Caught().text, result);
        EXPECT_EQ(form->Edit2->text(), QStringLiteral("before"));
    } else {
        EXPECT_EQ(catcher.Count(), 0);
        EXPECT_EQ(form->Edit2->text(), result);
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, CommaSeparatorTypingTest,
                         ::testing::Values(TypedUnderComma{"36,6", "36,6", "97,88"},
                                           TypedUnderComma{"-,5", "-,5", "31,1"},
                                           TypedUnderComma{
                                               "36.6", "36.6",
                                               "'36.6' is not a valid floating point value."},
                                           TypedUnderComma{"1;2 +a", "12", "53,6"}),
                         [](const ::testing::TestParamInfo<TypedUnderComma>& info) {
                             return quindrel::testnames::TextName(info.param.typed);
                         });

TEST_F(MainWindowConversionTest, DecimalSeparatorIsReadAgainWhenTheLocaleChanges) {
    for (const char separator : {',', '.'}) {
        userLocale->Set(separator);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        EXPECT_EQ(form->DecimalSeparator(), separator);
    }
}

// The form reads the user's locale: the tests run in the C locale, whose decimal symbol is ".".
TEST(WindowDecimalSeparator, IsTheUserLocalesByDefault) {
    mainwindow::TForm1 window;
    EXPECT_EQ(window.DecimalSeparator(), '.');
}

// The application object owns the window and deletes it; the name the program knows it by
// is emptied then, not left pointing at it.
TEST(WindowInstance, IsEmptiedWhenTheWindowIsDeleted) {
    mainwindow::Form1 = new mainwindow::TForm1();
    delete mainwindow::Form1;
    EXPECT_EQ(mainwindow::Form1, nullptr);
}

// The window carries the two formulas as members bound to no event. Each gives its own
// formula's result and failure; a swapped pair shows here (-40 alone would not: both
// formulas keep it).
TEST(WindowFormulaMembers, EachGivesItsOwnFormulasResultAndFailure) {
    mainwindow::TForm1 window;
    EXPECT_EQ(window.DegreesCToF(100.0), 212.0);
    EXPECT_EQ(window.DegreesFToC(212.0), 100.0);
    EXPECT_EQ(window.DegreesFToC(100.0), 37.77777777777778);
    EXPECT_THROW(window.DegreesCToF(DBL_MAX), conversion::EOverflow);
    EXPECT_NO_THROW(window.DegreesFToC(DBL_MAX));
}

} // namespace
