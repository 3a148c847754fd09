// Typing, focus, tab order, direction buttons, mnemonics and the convert button: scripts of
// key and mouse steps against the focus, selection, checked direction and box texts.
#include "../forms/MessageBoxCatcher.h"
#include "WindowDriver.h"
#include "tests/TestNames.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the table below: steps to run in order on a new window, then the five things compared
// once the last step is done. Rows are brace-initialised by position, so a field added or moved
// here shifts the meaning of the rows. States between steps are not checked; a row that needs one
// has to stop there.
struct Behaviour {
    // Also becomes the test's name, so two rows must not come out with the same one: GoogleTest
    // rejects duplicate names in a suite.
    const char* what;
    // Keys by name with their modifiers, or an action, a colon and its argument. {"type:123",
    // "Left", "Backspace"} types 123 into Edit1, moves the caret between 2 and 3 and deletes the
    // 2, which leaves "13".
    QStringList steps;
    const char* focus;
    // The rows give "" both for a box with just a caret and for a focused button, so this value
    // needs focus beside it to tell the two apart.
    const char* selected;
    // 1 when RadioButton1 is checked, Celsius to Fahrenheit, and 2 when RadioButton2 is.
    int checked;
    const char* edit1;
    const char* edit2;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Behaviour. Without it a failure message would show the row as raw bytes.
void PrintTo(const Behaviour& b, std::ostream* os) {
    *os << b.what;
}

class WindowBehaviourTest : public ::testing::TestWithParam<Behaviour> {};

TEST_P(WindowBehaviourTest, StepsLeaveTheWindowInTheExpectedState) {
    const Behaviour b = GetParam();
    // The clipboard outlives a test and some rows replace it with a "clipboard:" step, so each row
    // starts from the same text. It is made of digits on purpose: if Ctrl+V did paste after End,
    // the box would read "055" and not "0", and no key filter could hide that.
    QApplication::clipboard()->setText(QStringLiteral("55"));
    WindowDriver window;
    // In place before the first step, so that an error box raised by any step is counted.
    MessageBoxCatcher errors;
    for (const QString& step : b.steps) {
        window.Run(step);
    }
    EXPECT_EQ(window.FocusName(), QString::fromUtf8(b.focus));
    EXPECT_EQ(window.SelectedText(), QString::fromUtf8(b.selected));
    EXPECT_EQ(window.CheckedButton(), b.checked);
    EXPECT_EQ(window.Form().Edit1->text(), QString::fromUtf8(b.edit1));
    EXPECT_EQ(window.Form().Edit2->text(), QString::fromUtf8(b.edit2));
    // Holds for every row, so a script whose conversion fails cannot go in the table; such cases
    // have tests of their own further down.
    EXPECT_EQ(errors.Count(), 0);
}

// clang-format off
const Behaviour behaviours[] = {
    // Start and typing.
    {"start: the focus in Edit1 with 0 selected", {}, "Edit1", "0", 1, "0", ""},
    {"the first digit replaces the selected 0", {"type:100"}, "Edit1", "", 1, "100", ""},
    {"letters, space, plus and comma are not typed", {"type:a +,1"}, "Edit1", "", 1, "1", ""},
    {"minus and point anywhere, any number of times", {"type:--1.2.3"}, "Edit1", "", 1, "--1.2.3", ""},
    {"Backspace passes the filter", {"type:12", "Backspace"}, "Edit1", "", 1, "1", ""},
    {"Ctrl+V pastes nothing", {"End", "Ctrl+V"}, "Edit1", "", 1, "0", ""},
    {"Ctrl+A selects nothing", {"End", "Ctrl+A"}, "Edit1", "", 1, "0", ""},
    {"Ctrl+X cuts nothing", {"Ctrl+X"}, "Edit1", "0", 1, "0", ""},
    {"Ctrl+Z undoes nothing", {"type:12", "Ctrl+Z"}, "Edit1", "", 1, "12", ""},
    {"Ctrl+Backspace deletes nothing", {"type:1.5", "Ctrl+Backspace"}, "Edit1", "", 1, "1.5", ""},
    {"Shift+Insert pastes unfiltered", {"clipboard:a b", "End", "Shift+Insert"}, "Edit1", "", 1, "0a b", ""},
    {"arrows and Backspace edit", {"type:123", "Left", "Backspace"}, "Edit1", "", 1, "13", ""},
    {"Home and Delete edit", {"type:123", "Home", "Delete"}, "Edit1", "", 1, "23", ""},
    {"Shift with Home selects", {"type:123", "Shift+Home"}, "Edit1", "123", 1, "123", ""},
    {"Up moves the caret like Left", {"type:123", "Up", "type:9"}, "Edit1", "", 1, "1293", ""},
    {"Down moves the caret like Right", {"type:123", "Home", "Down", "type:9"}, "Edit1", "", 1, "1923", ""},
    {"Shift+Up selects like Shift+Left", {"type:123", "Shift+Up", "Shift+Up"}, "Edit1", "23", 1, "123", ""},
    {"Shift+Down selects like Shift+Right", {"type:123", "Home", "Shift+Down"}, "Edit1", "1", 1, "123", ""},
    {"Ctrl+Up moves back a word", {"text:Edit1=12 34", "Ctrl+Up", "type:9"}, "Edit1", "", 1, "12 934", ""},
    {"Ctrl+Down moves on a word", {"text:Edit1=12 34", "Home", "Ctrl+Down", "type:9"}, "Edit1", "", 1, "12 934", ""},
    {"Ctrl+Shift+Up selects a word", {"text:Edit1=12 34", "Ctrl+Shift+Up"}, "Edit1", "34", 1, "12 34", ""},
    {"Enter and Esc do nothing in a box", {"Enter", "Esc"}, "Edit1", "0", 1, "0", ""},
    {"Alt with a digit types nothing", {"End", "Alt+1"}, "Edit1", "", 1, "0", ""},
    // Tab order.
    {"Tab to Edit2", {"text:Edit2=50", "Tab"}, "Edit2", "50", 1, "0", "50"},
    {"Tab to the checked direction button", {"Tab", "Tab"}, "RadioButton1", "", 1, "0", ""},
    {"Tab to the convert button", {"Tab", "Tab", "Tab"}, "BitBtn1", "", 1, "0", ""},
    {"Tab wraps to Edit1 and selects", {"type:7", "Tab", "Tab", "Tab", "Tab"}, "Edit1", "7", 1, "7", ""},
    {"Shift+Tab wraps to the convert button", {"Shift+Tab"}, "BitBtn1", "", 1, "0", ""},
    {"Shift+Tab to the checked direction button", {"Shift+Tab", "Shift+Tab"}, "RadioButton1", "", 1, "0", ""},
    {"the checked button is the tab stop", {"click:RadioButton2", "Tab"}, "RadioButton2", "", 2, "0", ""},
    {"Ctrl+Tab does not move", {"Ctrl+Tab"}, "Edit1", "0", 1, "0", ""},
    // Direction buttons by mouse.
    {"clicking the unchecked button checks it and selects Edit2",
     {"text:Edit2=50", "click:RadioButton2"}, "Edit2", "50", 2, "0", "50"},
    {"clicking the checked button changes nothing", {"click:RadioButton2", "click:RadioButton2"},
     "RadioButton2", "", 2, "0", ""},
    {"press, move off and release checks nothing", {"press:RadioButton2", "releaseOff:RadioButton2"},
     "RadioButton2", "", 1, "0", ""},
    {"a double click ends on the checked button", {"dblclick:RadioButton2"}, "RadioButton2", "", 2, "0", ""},
    {"a click at x 84 checks the button: the whole 86 x 17 is the button",
     {"text:Edit2=50", "click:RadioButton2@84,8"}, "Edit2", "50", 2, "0", "50"},
    {"a click at the last pixel, x 85, y 16, checks it too",
     {"click:RadioButton2", "click:RadioButton1@85,16"}, "Edit1", "0", 1, "0", ""},
    // Direction buttons by keyboard.
    {"Down on the checked button switches to Fahrenheit",
     {"text:Edit2=50", "Tab", "Tab", "Down"}, "Edit2", "50", 2, "0", "50"},
    {"Up on the checked button switches too (a ring)", {"Tab", "Tab", "Up"}, "Edit2", "", 2, "0", ""},
    {"Left back to Celsius", {"click:RadioButton2", "Tab", "Left"}, "Edit1", "0", 1, "0", ""},
    {"Space checks a focused unchecked button",
     {"press:RadioButton2", "releaseOff:RadioButton2", "Space"}, "Edit2", "", 2, "0", ""},
    {"Space on the checked button does nothing", {"Tab", "Tab", "Space"}, "RadioButton1", "", 1, "0", ""},
    {"Right on the convert button goes to Edit1", {"End", "Tab", "Tab", "Tab", "Right"}, "Edit1", "0", 1, "0", ""},
    {"Down on the convert button goes to Edit1", {"Shift+Tab", "Down"}, "Edit1", "0", 1, "0", ""},
    // Mnemonics.
    {"Alt+C on the convert button goes to Edit1 and does not convert",
     {"Shift+Tab", "Alt+C"}, "Edit1", "0", 1, "0", ""},
    {"Alt+F goes to Edit2", {"text:Edit2=50", "Alt+F"}, "Edit2", "50", 1, "0", "50"},
    {"lower-case alt+f too", {"text:Edit2=50", "Shift+Tab", "Alt+f"}, "Edit2", "50", 1, "0", "50"},
    {"Alt+C in Edit1 keeps its selection", {"type:12", "Left", "Alt+C"}, "Edit1", "", 1, "12", ""},
    {"Alt with another letter is not claimed", {"Shift+Tab", "Alt+X"}, "BitBtn1", "", 1, "0", ""},
    {"plain c on the convert button goes to Edit1", {"Shift+Tab", "type:c"}, "Edit1", "0", 1, "0", ""},
    {"plain F on a direction button goes to Edit2", {"Tab", "Tab", "type:F"}, "Edit2", "", 1, "0", ""},
    {"other characters on a button do nothing", {"Shift+Tab", "type:x+"}, "BitBtn1", "", 1, "0", ""},
    // The convert button.
    {"Enter on the convert button converts", {"Shift+Tab", "Enter"}, "BitBtn1", "", 1, "0", "32"},
    {"the keypad's Enter too", {"Shift+Tab", "Num+Enter"}, "BitBtn1", "", 1, "0", "32"},
    {"Space on the convert button converts", {"Shift+Tab", "Space"}, "BitBtn1", "", 1, "0", "32"},
    {"Shift+Enter does not convert", {"Shift+Tab", "Shift+Return"}, "BitBtn1", "", 1, "0", ""},
    {"Ctrl+Enter does not convert", {"Shift+Tab", "Ctrl+Return"}, "BitBtn1", "", 1, "0", ""},
    {"Esc does nothing on the convert button", {"Shift+Tab", "Esc"}, "BitBtn1", "", 1, "0", ""},
    {"Enter on a direction button does nothing", {"Tab", "Tab", "Return"}, "RadioButton1", "", 1, "0", ""},
    {"a click converts and keeps the focus on the button", {"type:100", "click:BitBtn1"},
     "BitBtn1", "", 1, "100", "212"},
    {"Enter after a click converts again", {"type:100", "click:BitBtn1", "text:Edit2=x", "Return"},
     "BitBtn1", "", 1, "100", "212"},
    {"an empty Fahrenheit box converts nothing", {"click:RadioButton2", "click:BitBtn1"},
     "BitBtn1", "", 2, "0", ""},
    // Focus by the mouse and by activation.
    {"a right click selects the whole text", {"text:Edit2=50", "rclick:Edit2"}, "Edit2", "50", 1, "0", "50"},
    {"a left click does not select", {"text:Edit2=50", "click:Edit2"}, "Edit2", "", 1, "0", "50"},
    {"re-activation keeps the selection", {"deactivate"}, "Edit1", "0", 1, "0", ""},
    {"re-activation keeps the caret without selection", {"type:12", "deactivate"}, "Edit1", "", 1, "12", ""},
    {"re-activation gives the focus back to the button", {"Shift+Tab", "deactivate"}, "BitBtn1", "", 1, "0", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Form1, WindowBehaviourTest, ::testing::ValuesIn(behaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so the prose has to be converted first.
                             return quindrel::testnames::ProseName(info.param.what);
                         });

// The box's own context menu, opened as a right click opens it: Paste inserts the clipboard
// text unfiltered, a short one and one longer than the toolkit's default limit alike.
TEST(WindowBehaviourExtraTest, PasteFromTheContextMenuIsNotFiltered) {
    // Typing would drop the letters, the plus and the space, so a filtered paste would show in
    // either text. The second is 70005 characters long, beyond the 32767 at which a QLineEdit cuts
    // its text by default.
    for (const QString& clipboard :
         {QStringLiteral("a+b c"), QString(70000, QLatin1Char('9')) + QStringLiteral("a+b c")}) {
        QApplication::clipboard()->setText(clipboard);
        WindowDriver window;
        // Edit2 starts empty, so after the paste its text must equal the clipboard exactly; in
        // Edit1 the initial 0 would have to be reckoned with.
        controls::TEdit* box = window.Form().Edit2;
        QTest::mouseClick(box, Qt::LeftButton);
        // The event carries the same point twice, in the box's coordinates and in the screen's,
        // because the menu is placed by the second.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     box->mapToGlobal(QPoint(5, 5)));
        // sendEvent returns after the box has handled the event, so the menu is already the active
        // popup on the next line.
        QCoreApplication::sendEvent(box, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // The label carries a mnemonic ampersand and may have the shortcut's text after the
            // word, hence the removal and the comparison of the start only. remove() works on the
            // returned copy and leaves the action's label as it is.
            if (action->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Paste"))) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Closed before the next round, so that activePopupWidget() finds that round's menu and
        // not this one.
        menu->close();
        EXPECT_EQ(box->text(), clipboard);
    }
}

// Text from an input method arrives as QInputMethodEvent and not as key presses, so a filter on
// keys does not see it. The committed text holds a space and a comma, both of which typing would
// drop.
TEST(WindowBehaviourExtraTest, TextCommittedByAnInputMethodIsNotFiltered) {
    WindowDriver window;
    controls::TEdit* box = window.Form().Edit1;
    // The commit replaces the box's selection, so the final comparison relies on the window's
    // start state: focus in Edit1 with its 0 selected.
    ASSERT_EQ(QApplication::focusWidget(), box);
    // An unfinished composition first, as in real input. It is shown in the box but is not part of
    // text() until it is committed.
    QInputMethodEvent composing(QStringLiteral("摄"), {});
    QCoreApplication::sendEvent(box, &composing);
    // Its preedit text is empty, which ends the composition, so the character composed above does
    // not appear twice.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("摄氏 1,5"));
    QCoreApplication::sendEvent(box, &commit);
    EXPECT_EQ(box->text(), QStringLiteral("摄氏 1,5")); // it replaced the selected 0
}

TEST(WindowBehaviourExtraTest, DoubleClickOnTheConvertButtonConvertsTwice) {
    WindowDriver window;
    // The filter lets 1.2.3 through but it is not a number, so each conversion raises one error
    // box and the boxes count the conversions. With a valid number the second run would write the
    // same result again and look like one.
    window.Run(QStringLiteral("type:1.2.3"));
    MessageBoxCatcher errors;
    window.Run(QStringLiteral("dblclick:BitBtn1"));
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Caught().text, QStringLiteral("'1.2.3' is not a valid floating point value."));
    // Neither failure wrote to the target box, which still has its initial empty text.
    EXPECT_EQ(window.Form().Edit2->text(), QString());
}

TEST(WindowBehaviourExtraTest, FailingConversionLeavesFocusSelectionAndTargetAlone) {
    WindowDriver window;
    window.Run(QStringLiteral("type:--1"));
    // A marker that no conversion of this input could give: if the failure cleared or overwrote
    // the target, the 9 would be gone.
    window.Run(QStringLiteral("text:Edit2=9"));
    // Wraps backwards from Edit1 to the convert button, so that Return below starts the conversion
    // from the keyboard.
    window.Run(QStringLiteral("Shift+Tab"));
    MessageBoxCatcher errors;
    window.Run(QStringLiteral("Return"));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Caught().text, QStringLiteral("'--1' is not a valid floating point value."));
    // The error box takes the activation while it is open, so the focus is compared only after the
    // window has become active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.Form()));
    EXPECT_EQ(window.FocusName(), QStringLiteral("BitBtn1"));
    EXPECT_EQ(window.Form().Edit2->text(), QStringLiteral("9"));
}

TEST(WindowBehaviourExtraTest, DirectionHandlersRunOnlyOnChecking) {
    WindowDriver window;
    // Checking RadioButton2 runs its handler (focus to Edit2); checking RadioButton1 by
    // unchecking the other runs none of RadioButton2's.
    window.Form().Edit1->setFocus(Qt::OtherFocusReason);
    // Checked from code and not by a click, so a focus change can come only from the handler and
    // not from the mouse.
    window.Form().RadioButton2->setChecked(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.FocusName(), QStringLiteral("Edit2"));
    // The two buttons exclude each other, so this also unchecks RadioButton2. If that button's
    // handler ran on unchecking too, it could pull the focus back to Edit2.
    window.Form().RadioButton1->setChecked(true);
    EXPECT_EQ(window.FocusName(), QStringLiteral("Edit1"));
    EXPECT_FALSE(window.Form().RadioButton2->isChecked());
}

} // namespace
