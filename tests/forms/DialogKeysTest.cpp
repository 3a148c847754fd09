#include "forms/FormReader.h"
#include "forms/Keyboard.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A control that counts the keys it gets; it takes typed text when asked to.
class KeyCounter : public QWidget {
public:
    explicit KeyCounter(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }
};

class TextTaker : public KeyCounter, public forms::TypedTextControl {
public:
    using KeyCounter::KeyCounter;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    bool takesText;     // the focused control derives from TypedTextControl
    bool keepsFocus;    // the focus stays on it
    bool controlGetsIt; // the key reaches it
};

class DialogKeysCapabilityTest : public ::testing::TestWithParam<KeyCase> {};

// The form's controls, as a stored layout places them: the first is the focused one.
QString Layout(const char* firstClass) {
    return QStringLiteral("object F: TForm\n"
                          "  object First: %1\n    Left = 0\n    Top = 0\n    Width = 50\n"
                          "    Height = 20\n    TabOrder = 0\n  end\n"
                          "  object Second: TKeyCounter\n    Left = 0\n    Top = 30\n"
                          "    Width = 50\n    Height = 20\n    TabOrder = 1\n  end\n"
                          "end\n")
        .arg(QLatin1String(firstClass));
}

// Whether the form leaves a key to the focused control is decided by what the control says it
// is (TypedTextControl), whatever its class.
TEST_P(DialogKeysCapabilityTest, LeavesArrowsAndCharactersToControlsThatTakeText) {
    const KeyCase c = GetParam();
    forms::ClassRegistry& classes = forms::Application->Classes();
    classes.Register(QStringLiteral("TTextTaker"), [](QWidget* p) { return new TextTaker(p); });
    classes.Register(QStringLiteral("TKeyCounter"), [](QWidget* p) { return new KeyCounter(p); });
    forms::TForm form;
    forms::ReadForm(&form, Layout(c.takesText ? "TTextTaker" : "TKeyCounter"),
                    QStringLiteral("TKEYS"));
    // KeyCounter has no meta-object of its own: found as a widget, then cast.
    auto* first = dynamic_cast<KeyCounter*>(form.findChild<QWidget*>(QStringLiteral("First")));
    auto* second = dynamic_cast<KeyCounter*>(form.findChild<QWidget*>(QStringLiteral("Second")));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);

    QTest::keyClick(first, c.key);

    EXPECT_EQ(QApplication::focusWidget() == first, c.keepsFocus);
    EXPECT_EQ(first->keys > 0, c.controlGetsIt);
    EXPECT_EQ(second->keys, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeysCapabilityTest,
    ::testing::Values(KeyCase{"RightOnTextControl", Qt::Key_Right, true, true, true},
                      KeyCase{"RightOnOtherControl", Qt::Key_Right, false, false, false},
                      KeyCase{"LetterOnTextControl", Qt::Key_X, true, true, true},
                      KeyCase{"LetterOnOtherControl", Qt::Key_X, false, true, false},
                      KeyCase{"EnterOnTextControl", Qt::Key_Return, true, true, true},
                      KeyCase{"EnterOnOtherControl", Qt::Key_Return, false, true, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
