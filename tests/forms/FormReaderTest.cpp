/*
 * Checks that ReadForm turns a stored layout text into a working form, and that a layout it cannot
 * read ends in a LayoutError carrying the right line. The form classes hand their handler tables
 * over in their constructors, so the names are known before ReadForm binds events to them. After a
 * good read the tests act on the controls directly and compare the list of calls the handlers
 * recorded. The failing reads check the reported line, counted from 1. The component classes are
 * looked up in the registry of the shared application object, so a class of a test's own has to be
 * registered there before the read.
 */
#include "forms/FormReader.h"
#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "controls/TRadioButton.h"
#include "forms/ClassRegistry.h"
#include "forms/StoredProperties.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "tests/TestNames.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// A form with handlers that record their calls.
class TTestForm : public forms::TForm {
    Q_OBJECT
    Q_PROPERTY(controls::TEdit* Box MEMBER Box)

public:
    TTestForm();

    // ReadForm fills this through the property of the same name when the layout has a component
    // called Box. The component must fit the declared type: a TLabel named Box is one of the
    // malformed cases below.
    controls::TEdit* Box = nullptr;
    // Holds the handler calls in order. Tests compare the whole list, so an unwanted extra call
    // fails them as surely as a missing one.
    QStringList calls;

    void ButtonClick(QObject* Sender) { calls.append("click " + Sender->objectName()); }
    void OptionClick(QObject* Sender) { calls.append("option " + Sender->objectName()); }
    void BoxKeyPress(QObject*, char& Key) {
        calls.append(QStringLiteral("key %1").arg(Key));
        if (Key == 'x') {
            // Key is a reference, and zero tells the caller to drop the character. The call is
            // recorded first, so an 'x' appears in the list but not in the box.
            Key = 0;
        }
    }
    // Not in the handler table: the layout cannot bind it.
    void Undeclared(QObject*) { calls.append(QStringLiteral("undeclared")); }

    static const forms::FormHandler<TTestForm> Handlers[];
};

// The strings are the names a layout writes after an event such as OnClick. A name alone is not
// enough: the parameters must fit the event too, so OnClick = BoxKeyPress is an error.
const forms::FormHandler<TTestForm> TTestForm::Handlers[] = {
    {"ButtonClick", &TTestForm::ButtonClick},
    {"OptionClick", &TTestForm::OptionClick},
    {"BoxKeyPress", &TTestForm::BoxKeyPress},
};

TTestForm::TTestForm() {
    DeclareHandlers(Handlers);
}

// Several tests read this layout, and they depend on details of it: Caption1 refers to Box before
// Box is read, Option is checked by the layout while it also has a click handler, and Button turns
// off the ShowHint that the form turns on.
const char* const goodLayout = R"(object Test: TTestForm
  Caption = 'It''s a test'
  ClientWidth = 200
  ClientHeight = 100
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  ShowHint = True
  // a comment line
  object Caption1: TLabel
    Left = 2
    Top = 3
    Width = 40
    Height = 13
    Caption = '&Name:'
    FocusControl = Box
  end
  object Box: TEdit
    Left = 46
    Top = 5
    Width = 150
    Height = 21
    Hint = 'type here'
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    Text = '0'
    OnKeyPress = BoxKeyPress
  end
  object Option: TRadioButton
    Left = 5
    Top = 40
    Width = 80
    Height = 17
    Caption = 'Op&tion'
    Checked = True
    OnClick = OptionClick
  end
  object Button: TBitBtn
    Left = 100
    Top = 60
    Width = 68
    Height = 25
    Caption = '&Go'
    ShowHint = False
    Hint = 'not shown'
    OnClick = ButtonClick
  end
end
)";

TEST(FormReaderTest, BuildsTheFormWithItsPropertiesAndHandlers) {
    TTestForm form;
    forms::ReadForm(&form, QString::fromUtf8(goodLayout), QStringLiteral("TTESTFORM"));

    EXPECT_EQ(form.objectName(), QStringLiteral("Test"));
    // The doubled quote in the stored text stands for a single one.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("It's a test"));
    // Without stored border icons a form has all three: system menu, minimize, maximize.
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    ASSERT_NE(form.Box, nullptr);
    EXPECT_EQ(form.Box->objectName(), QStringLiteral("Box"));
    // Components sit on the form's client area, not directly on the form, so their positions count
    // from there.
    EXPECT_EQ(form.Box->parentWidget(), form.ClientArea());
    EXPECT_EQ(form.Box->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Box->geometry(), QRect(46, 5, 150, 21));
    // Box stores no ShowHint of its own, so the form's ShowHint = True applies to it.
    EXPECT_EQ(forms::HintOf(form.Box), QStringLiteral("type here"));

    auto* label = form.findChild<controls::TLabel*>(QStringLiteral("Caption1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), QStringLiteral("&Name:"));
    EXPECT_EQ(label->FocusControl(), form.Box); // a reference to a component read later

    auto* button = form.findChild<controls::TBitBtn*>(QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(forms::HintOf(button), QString()); // its own ShowHint is off
    button->click();
    EXPECT_EQ(form.calls, QStringList{"click Button"});
}

TEST(FormReaderTest, RadioButtonHandlerRunsOnlyOnChecksAfterLoading) {
    TTestForm form;
    forms::ReadForm(&form, QString::fromUtf8(goodLayout), QStringLiteral("TTESTFORM"));
    auto* option = form.findChild<controls::TRadioButton*>(QStringLiteral("Option"));
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(form.calls.isEmpty()); // checked by the layout: no handler
    // Checking a button that is already checked changes nothing, so it is cleared first. The
    // single entry expected below also shows that clearing it does not run the handler.
    option->setChecked(false);
    option->setChecked(true);
    EXPECT_EQ(form.calls, QStringList{"option Option"});
}

TEST(FormReaderTest, KeyPressHandlerSeesAndMayDiscardTypedCharacters) {
    TTestForm form;
    forms::ReadForm(&form, QString::fromUtf8(goodLayout), QStringLiteral("TTESTFORM"));
    // Removes the stored '0', so that the text compared below is only what was typed.
    form.Box->clear();
    for (char c : {'a', 'x', 'b'}) {
        // The key code follows the letter: 'x' is 23 after 'a', which gives Qt::Key_X. The event's
        // text carries the lower-case character that the handler receives.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier,
                        QString(QLatin1Char(c)));
        QCoreApplication::sendEvent(form.Box, &press);
    }
    EXPECT_EQ(form.Box->text(), QStringLiteral("ab"));
    EXPECT_EQ(form.calls, (QStringList{"key a", "key x", "key b"}));
    // Control characters reach the handler too; passed, they do what an edit box does.
    form.calls.clear();
    // Ctrl+A arrives with the text U+0001. The handler leaves Key as it is, so the box goes on to
    // select its whole text.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(form.Box, &selectAll);
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("key \x01")});
    EXPECT_EQ(form.Box->selectedText(), QStringLiteral("ab"));
}

// A form class whose table gives one name to two handlers.
class TTwiceForm : public forms::TForm {
    Q_OBJECT
public:
    TTwiceForm();
    void First(QObject*) {}
    void Second(QObject*) {}
    static const forms::FormHandler<TTwiceForm> Handlers[];
};

// The constructor accepts the doubled name; the error comes only when a layout line uses it, which
// is why the form is built outside the try block.
const forms::FormHandler<TTwiceForm> TTwiceForm::Handlers[] = {{"Click", &TTwiceForm::First},
                                                               {"Click", &TTwiceForm::Second}};

TTwiceForm::TTwiceForm() {
    DeclareHandlers(Handlers);
}

TEST(FormReaderTest, AHandlerNameDeclaredTwiceIsAnErrorWhereTheLayoutUsesIt) {
    TTwiceForm form;
    try {
        forms::ReadForm(&form,
                        QStringLiteral("object T: TTwiceForm\n  object B: TBitBtn\n"
                                       "    OnClick = Click\n  end\nend\n"),
                        QStringLiteral("TTWICEFORM"));
        FAIL() << "bound one of two handlers named Click";
    } catch (const forms::LayoutError& e) {
        // OnClick = Click is the third line of the layout, after the form and the button.
        EXPECT_EQ(e.Line(), 3);
        EXPECT_NE(std::string(e.what()).find("two handlers named Click"), std::string::npos)
            << e.what();
    }
}

// A non-visual component that uses one stored setting and accepts two others without
// keeping them.
class TInertSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("IgnoredStoredProperties", "MenuColor Font")
    Q_PROPERTY(int Level MEMBER level)

public:
    using QObject::QObject;
    int level = 0;
};

class TInertForm : public forms::TForm {
    Q_OBJECT
};

const char* const inertLayout = R"(object F: TInertForm
  object Settings: TInertSettings
    Level = 7
    MenuColor = clBtnFace
    Font.Name = 'Tahoma'
    Font.Height = -11
%1  end
end
)";

TEST(FormReaderTest, AClassAcceptsTheStoredSettingsItDeclaresIgnoredAndNoOthers) {
    // Registration must come before ReadForm, which creates components by class name. The factory
    // leaves out the parent because the component is not a widget; that findChild finds it below
    // shows that the reader places it under the form.
    forms::Application->Classes().Register(QStringLiteral("TInertSettings"),
                                           [](QWidget*) { return new TInertSettings; });
    TInertForm form;
    forms::ReadForm(&form, QString::fromLatin1(inertLayout).arg(QString()),
                    QStringLiteral("TINERTFORM"));
    auto* settings = form.findChild<TInertSettings*>(QStringLiteral("Settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->level, 7);

    // The second read gets a new form, so nothing built by the first can affect it.
    TInertForm other;
    try {
        forms::ReadForm(&other, QString::fromLatin1(inertLayout).arg("    IconWidth = 24\n"),
                        QStringLiteral("TINERTFORM"));
        FAIL() << "accepted a setting the class does not name";
    } catch (const forms::LayoutError& e) {
        EXPECT_EQ(e.Line(), 7) << e.what();
    }
}

struct BadLayout {
    // Used in failure messages and, through ProseName, as the test's name, so it has to differ
    // from case to case.
    const char* what;
    const char* text;
    int line;
};

class MalformedLayoutTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(MalformedLayoutTest, FailsWithTheLineItCouldNotRead) {
    const BadLayout c = GetParam();
    TTestForm form;
    try {
        forms::ReadForm(&form, QString::fromUtf8(c.text), QStringLiteral("TTESTFORM"));
        FAIL() << c.what << ": no error";
    } catch (const forms::LayoutError& e) {
        EXPECT_EQ(e.Line(), c.line) << c.what << ": " << e.what();
        // The message itself must also give the layout's name and the line, since that is what a
        // reader of the error sees.
        EXPECT_NE(std::string(e.what()).find("TTESTFORM, line " + std::to_string(c.line)),
                  std::string::npos)
            << e.what();
    }
}

// Some lines are less obvious. A missing end is reported at the last line there is, 2; a repeated
// name at its second use, 4; and an unknown reference at the line that makes it, 3, although a
// reference may name a component read later.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLayoutTest,
    ::testing::Values(
        BadLayout{"other form class", "object Test: TOther\nend\n", 1},
        BadLayout{"unknown class", "object Test: TTestForm\n\n  object A: TNoSuch\n  end\nend\n",
                  3},
        BadLayout{"unknown property", "object Test: TTestForm\n  Colour = clBtnFace\nend\n", 2},
        BadLayout{"unreadable line", "object Test: TTestForm\n  Caption 'x'\nend\n", 2},
        BadLayout{"component without a name",
                  "object Test: TTestForm\n  object : TEdit\n  end\nend\n", 2},
        BadLayout{"property without a value", "object Test: TTestForm\n  Caption =\nend\n", 2},
        BadLayout{"unclosed text", "object Test: TTestForm\n  Caption = 'x\nend\n", 2},
        BadLayout{"missing end", "object Test: TTestForm\n  Caption = 'x'\n", 2},
        BadLayout{"text after the end", "object Test: TTestForm\nend\nend\n", 3},
        BadLayout{"wrong value type",
                  "object Test: TTestForm\n  object B: TEdit\n    Left = 'one'\n  end\nend\n", 3},
        BadLayout{
            "unknown handler",
            "object Test: TTestForm\n  object B: TBitBtn\n    OnClick = NoSuchClick\n  end\nend\n",
            3},
        BadLayout{
            "method not in the handler table",
            "object Test: TTestForm\n  object B: TBitBtn\n    OnClick = Undeclared\n  end\nend\n",
            3},
        BadLayout{
            "handler with other parameters",
            "object Test: TTestForm\n  object B: TBitBtn\n    OnClick = BoxKeyPress\n  end\nend\n",
            3},
        BadLayout{
            "unknown reference",
            "object Test: TTestForm\n  object L: TLabel\n    FocusControl = Nobody\n  end\nend\n",
            3},
        BadLayout{"member of another class",
                  "object Test: TTestForm\n  object Box: TLabel\n  end\nend\n", 2},
        BadLayout{"missing picture",
                  "object Test: TTestForm\n  object B: TBitBtn\n    Glyph = Image(':/none.bmp')\n  "
                  "end\nend\n",
                  3},
        BadLayout{
            "same name twice",
            "object Test: TTestForm\n  object A: TEdit\n  end\n  object A: TEdit\n  end\nend\n",
            4}),
    [](const ::testing::TestParamInfo<BadLayout>& info) {
        // Test names may not hold spaces, so the description is converted first.
        return quindrel::testnames::ProseName(info.param.what);
    });

} // namespace

#include "FormReaderTest.moc"
