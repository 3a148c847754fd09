// The convert command, BitBtn1Click, called on the window: which box is read and written, and
// what fails.
#include "UserNumberLocale.h"
#include "conversion/ConversionErrors.h"
#include "forms/FormReader.h"
#include "mainwindow/UnitWd.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mainwindow {
namespace {

// Calls the window's convert command directly and compares both value boxes, the count of text
// changes and the exception raised with tables of expected texts. A Window sets the user's
// separator, builds the form from its stored layout and counts the changes in either box. Prepared
// checks the direction's radio button and fills the boxes; Convert also runs the command. The
// table of failures runs the command on a prepared window instead, so the boxes can still be read
// after the throw. Filling a box sets the count back to zero, so what is counted afterwards is the
// command's own doing.
enum Direction { CToF, FToC };

// A conversion that succeeds: the text put in the source box and the exact text expected in the
// other. Rows that leave out the separator get ".".
struct Conversion {
    Direction direction;
    std::string source;
    std::string target;
    char separator = '.';
};

// "CToF_36_point_6" and, with another separator than ".", "..._with_comma_separator".
std::string CaseName(Direction direction, const std::string& source, char separator) {
    // Test names must be unique within a suite, so the direction and an unusual separator both go
    // in: "100" is converted in both directions, and from Fahrenheit under "." as well as ",".
    return std::string(direction == CToF ? "CToF_" : "FToC_") +
           quindrel::testnames::TextName(source) +
           (separator == '.'
                ? ""
                : "_with_" + quindrel::testnames::TextName({&separator, 1}) + "_separator");
}

// The converter window with its stored layout, made under a user's locale with the given decimal
// separator, its text writes counted.
struct Window {
    // The locale is set before the form is made, because the form picks up the decimal separator
    // in its constructor.
    explicit Window(char separator = '.')
        : userLocale(separator), form(std::make_unique<TForm1>()) {
        // Read before the signals are connected, so the texts the layout puts in the boxes are not
        // counted.
        forms::ReadStoredLayout(form.get());
        for (controls::TEdit* box : {form->Edit1, form->Edit2}) {
            // The lambda keeps this Window's address, so a Window has to stay where it was made;
            // the helpers below pass it on by unique_ptr.
            QObject::connect(box, &controls::TEdit::textChanged, [this] { ++writes; });
        }
    }
    std::string Text(controls::TEdit* box) const { return box->text().toStdString(); }
    // The count is cleared after the write, not before, or the test's own text would count as one
    // of the command's.
    void SetText(controls::TEdit* box, const std::string& text) {
        box->setText(QString::fromStdString(text));
        writes = 0;
    }
    // A plain call without a click or the event loop, so an exception from the command comes
    // straight back to the test.
    void Convert() { form->BitBtn1Click(form->BitBtn1); }

    // Declared ahead of the form on purpose: members are made in this order and destroyed in
    // reverse, so the locale setting is in place for the form's whole life.
    UserNumberLocale userLocale;
    std::unique_ptr<TForm1> form;
    int writes = 0;
};

// Edit1 holds Celsius and Edit2 Fahrenheit, so the direction alone settles which is read;
// TargetBox is the mirror image.
controls::TEdit* SourceBox(Window& window, Direction direction) {
    return direction == CToF ? window.form->Edit1 : window.form->Edit2;
}
controls::TEdit* TargetBox(Window& window, Direction direction) {
    return direction == CToF ? window.form->Edit2 : window.form->Edit1;
}

// A window with the source text in the direction's source box and "unchanged" in the other.
std::unique_ptr<Window> Prepared(Direction direction, const std::string& source,
                                 char separator = '.') {
    auto window = std::make_unique<Window>(separator);
    (direction == CToF ? window->form->RadioButton1 : window->form->RadioButton2)->setChecked(true);
    // No expected result reads "unchanged", so an untouched target can be told from a written one
    // even where source and result are the same text, as for -40.
    window->SetText(TargetBox(*window, direction), "unchanged");
    window->SetText(SourceBox(*window, direction), source);
    return window;
}

// Runs the command with the source text in the direction's source box.
std::unique_ptr<Window> Convert(Direction direction, const std::string& source,
                                char separator = '.') {
    std::unique_ptr<Window> window = Prepared(direction, source, separator);
    // If this throws, the window is destroyed on the way out, so this helper suits sources that
    // convert or are empty.
    window->Convert();
    return window;
}

class ConvertCommandCases : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConvertCommandCases, WritesTheTargetBox) {
    const Conversion& param = GetParam();
    const auto window = Convert(param.direction, param.source, param.separator);
    EXPECT_EQ(window->Text(TargetBox(*window, param.direction)), param.target) << param.source;
    // The source keeps the text as typed: " 5 " still has its blanks after converting to 41.
    EXPECT_EQ(window->Text(SourceBox(*window, param.direction)), param.source);
    // One change in all: the result arrives in a single write, with no clearing of the box first.
    EXPECT_EQ(window->writes, 1);
}

// Results have up to 15 significant digits: 1000000000000000 °C is 1800000000000032 °F, shown as
// 1.80000000000003E15. Some rows fix a last digit that rounding the exact quotient would not give:
// 5/9 of -80.4 - 32 is -62.444..., yet the text ends in 5. The lenient readings are here too: "."
// counts as 0 and "1E" as 1.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ConvertCommandCases,
    ::testing::Values(
        Conversion{CToF, "0", "32"}, Conversion{CToF, "100", "212"}, Conversion{CToF, "37", "98.6"},
        Conversion{CToF, "-40", "-40"}, Conversion{CToF, "36.6", "97.88"},
        Conversion{CToF, "-273.15", "-459.67"}, Conversion{CToF, "0.1", "32.18"},
        Conversion{CToF, "1.", "33.8"}, Conversion{CToF, ".5", "32.9"},
        Conversion{CToF, "-.5", "31.1"}, Conversion{CToF, "5.", "41"}, Conversion{CToF, "-0", "32"},
        Conversion{CToF, ".", "32"}, Conversion{CToF, " 5 ", "41"}, Conversion{CToF, "+5", "41"},
        Conversion{CToF, "1e5", "180032"}, Conversion{CToF, "1E", "33.8"},
        Conversion{CToF, "1E-4999", "32"},
        Conversion{CToF, "1000000000000000", "1.80000000000003E15"},
        Conversion{CToF, "100000000000000000000", "1.8E20"},
        Conversion{CToF, "123456789012345678", "2.22222220222222E17"},
        Conversion{CToF, "-17.77777777777778", "-1.42247325030098E-15"},
        Conversion{CToF, "5" + std::string(307, '0'), "9E307"},
        Conversion{FToC, "1" + std::string(308, '0'), "5.55555555555556E307"},
        Conversion{FToC, "32", "0"}, Conversion{FToC, "212", "100"},
        Conversion{FToC, "100", "37.7777777777778"}, Conversion{FToC, "0", "-17.7777777777778"},
        Conversion{FToC, "98.6", "37"}, Conversion{FToC, "-459.67", "-273.15"},
        Conversion{FToC, "-40", "-40"}, Conversion{FToC, "50", "10"},
        Conversion{FToC, "1", "-17.2222222222222"}, Conversion{FToC, "+5", "-15"},
        Conversion{FToC, "-.", "-17.7777777777778"}, Conversion{FToC, "-80.4", "-62.4444444444445"},
        Conversion{FToC, "8345.2", "4618.44444444445"},
        Conversion{FToC, "32.0001", "5.55555555573998E-5"},
        Conversion{FToC, "31.9999", "-5.55555555554261E-5"},
        Conversion{FToC, "1000000000000000", "555555555555538"},
        Conversion{FToC, "999999999999999", "555555555555537"},
        // Shown texts converted back.
        Conversion{CToF, "37.7777777777778", "100"},
        Conversion{CToF, "-17.7777777777778", "-3.9791087091956E-14"},
        Conversion{CToF, "36,6", "97,88", ','}, Conversion{FToC, "100", "37,7777777777778", ','},
        Conversion{FToC, "32,0001", "5,55555555573998E-5", ','}),
    [](const ::testing::TestParamInfo<Conversion>& info) {
        return CaseName(info.param.direction, info.param.source, info.param.separator);
    });

// An empty box is no error, unlike a box of blanks, which the failure table expects to raise.
TEST(ConvertCommand, LeavesEverythingAloneForAnEmptySource) {
    for (Direction direction : {CToF, FToC}) {
        const auto window = Convert(direction, "");
        EXPECT_EQ(window->writes, 0);
        EXPECT_EQ(window->Text(TargetBox(*window, direction)), "unchanged");
    }
}

// A conversion that raises. The message also picks the exception: kOverflow stands for EOverflow,
// any other text for EConvertError.
struct Failure {
    Direction direction;
    std::string source;
    std::string message;
    char separator = '.';
};

// The exception's own text, without the full stop that the error box shows after it.
const std::string kOverflow = "Floating point overflow";
std::string NotANumber(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

class ConvertCommandFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(ConvertCommandFailures, RaiseWithTheTargetUnchanged) {
    const Failure& param = GetParam();
    const auto window = Prepared(param.direction, param.source, param.separator);
    try {
        window->Convert();
        // Reached when nothing was thrown; FAIL returns from the test at once. An exception of
        // another type passes both handlers and fails the test in the framework.
        FAIL() << "converted \"" << param.source << "\"";
    } catch (const conversion::EConvertError& error) {
        // Without this an EConvertError that carried the overflow text would pass.
        EXPECT_NE(param.message, kOverflow) << "EConvertError for an overflow";
        EXPECT_EQ(error.what(), param.message);
    } catch (const conversion::EOverflow& error) {
        EXPECT_EQ(param.message, kOverflow);
        EXPECT_EQ(error.what(), param.message);
    }
    EXPECT_EQ(window->Text(TargetBox(*window, param.direction)), "unchanged");
    EXPECT_EQ(window->writes, 0);
}

// The two errors split by size: 1E5000 is refused as a number, while 1E499 is read but does not
// fit a double, whose largest value is about 1.797E308. So 1E308 °C overflows as 1.8E308 °F,
// though 1E308 °F converts. 2E308 °F fails although its result, about 1.1E308, would fit: the
// source must fit too.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ConvertCommandFailures,
    ::testing::Values(Failure{CToF, "   ", NotANumber("   ")}, Failure{CToF, "-", NotANumber("-")},
                      Failure{FToC, "--1", NotANumber("--1")},
                      Failure{CToF, "1-2", NotANumber("1-2")},
                      Failure{CToF, "1.2.3", NotANumber("1.2.3")},
                      Failure{CToF, "1,5", NotANumber("1,5")},
                      Failure{CToF, "36.6", NotANumber("36.6"), ','},
                      Failure{CToF, "1E5000", NotANumber("1E5000")},
                      Failure{CToF, std::string(4933, '9'), NotANumber(std::string(4933, '9'))},
                      Failure{CToF, "1E499", kOverflow}, Failure{FToC, "1E499", kOverflow},
                      Failure{CToF, "2" + std::string(308, '0'), kOverflow},
                      Failure{FToC, "2" + std::string(308, '0'), kOverflow},
                      Failure{FToC, std::string(310, '1'), kOverflow},
                      Failure{CToF, "1" + std::string(308, '0'), kOverflow}),
    [](const ::testing::TestParamInfo<Failure>& info) {
        return CaseName(info.param.direction, info.param.source, info.param.separator);
    });

// Failures leave the target box as it was and write nothing.
TEST(ConvertCommand, WritesNothingOnFailure) {
    Window window;
    window.SetText(window.form->Edit2, "32");
    window.SetText(window.form->Edit1, "1.2.3");
    EXPECT_THROW(window.Convert(), conversion::EConvertError);
    // This also clears the count, so the zero at the end speaks for the second failure; the "32"
    // still in Edit2 speaks for both.
    window.SetText(window.form->Edit1, "1E499");
    EXPECT_THROW(window.Convert(), conversion::EOverflow);
    EXPECT_EQ(window.Text(window.form->Edit2), "32");
    EXPECT_EQ(window.writes, 0);
}

// Only RadioButton1 decides the direction.
TEST(ConvertCommand, ReadsTheSourceOfTheCheckedDirection) {
    Window window;
    window.SetText(window.form->Edit1, "100");
    window.SetText(window.form->Edit2, "212");
    window.form->RadioButton2->setChecked(true);
    window.Convert();
    EXPECT_EQ(window.Text(window.form->Edit1), "100");
    // 100 and 212 are each other's conversion, so a new value is needed to tell the directions
    // apart: (50 - 32) * 5/9 is 10, written to Edit1.
    window.SetText(window.form->Edit2, "50");
    window.Convert();
    EXPECT_EQ(window.Text(window.form->Edit1), "10");
    window.form->RadioButton1->setChecked(true);
    // Edit1 now holds the 10 written by the last conversion, and 10 * 1.8 + 32 gives 50 again.
    window.Convert();
    EXPECT_EQ(window.Text(window.form->Edit2), "50");
}

} // namespace
} // namespace mainwindow
