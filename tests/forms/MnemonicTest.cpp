#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "forms/FormReader.h"
#include "forms/Keyboard.h"
#include "forms/TForm.h"
#include "tests/TestNames.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A caption and the letter expected from it, both in UTF-8 because some captions are Chinese.
struct Caption {
    const char* caption;
    const char* letter; // empty: none
};

class MnemonicLetterTest : public ::testing::TestWithParam<Caption> {};

TEST_P(MnemonicLetterTest, IsTheCharacterAfterTheLastSingleAmpersand) {
    const Caption c = GetParam();
    const QChar letter = forms::MnemonicLetter(QString::fromUtf8(c.caption));
    // A null letter is turned into an empty string to match the empty expectation; QString(letter)
    // would instead hold one zero character.
    EXPECT_EQ(letter.isNull() ? QString() : QString(letter), QString::fromUtf8(c.letter))
        << c.caption;
}

// Ampersands pair up from the left: in "a&&&b" the first two are a literal one and the third marks
// b. In "&a&b" the later mark wins, while the pair in "&a&&b" marks nothing and leaves a. A
// trailing one has no character to mark.
INSTANTIATE_TEST_SUITE_P(Captions, MnemonicLetterTest,
                         ::testing::Values(Caption{"&Name", "N"}, Caption{"摄氏(&C):", "C"},
                                           Caption{"a&&b", ""}, Caption{"a&&&b", "b"},
                                           Caption{"&a&b", "b"}, Caption{"&a&&b", "a"},
                                           Caption{"end&", ""}, Caption{"none", ""}),
                         [](const ::testing::TestParamInfo<Caption>& info) {
                             return quindrel::testnames::TextName(info.param.caption);
                         });

TEST(MnemonicTest, ComparesWithoutCase) {
    EXPECT_TRUE(forms::IsMnemonic(QLatin1Char('c'), QStringLiteral("摄氏(&C):")));
    EXPECT_TRUE(forms::IsMnemonic(QLatin1Char('F'), QStringLiteral("&fix")));
    EXPECT_FALSE(forms::IsMnemonic(QLatin1Char('x'), QStringLiteral("&fix")));
}

TEST(MnemonicTest, ShownCaptionDropsSingleAmpersandsAndKeepsDoubledOnes) {
    EXPECT_EQ(forms::ShownCaption(QStringLiteral("换算(&C)")), QStringLiteral("换算(C)"));
    // The pair becomes one ampersand and the single one before c disappears.
    EXPECT_EQ(forms::ShownCaption(QStringLiteral("a&&b&c")), QStringLiteral("a&bc"));
    EXPECT_EQ(forms::ShownCaption(QStringLiteral("end&")), QStringLiteral("end"));
}

class TMnemonicForm : public forms::TForm {
    Q_OBJECT
public:
    TMnemonicForm();
    // Shared by the buttons Go and Again, so it tells that a click happened but not on which
    // button.
    int clicks = 0;
    void GoClick(QObject*) { ++clicks; }
    static const forms::FormHandler<TMnemonicForm> Handlers[];
};

const forms::FormHandler<TMnemonicForm> TMnemonicForm::Handlers[] = {
    {"GoClick", &TMnemonicForm::GoClick}};

TMnemonicForm::TMnemonicForm() {
    DeclareHandlers(Handlers);
}

// Labels are offered the letter before other controls, whatever their stored order; among
// the others the first in stored order takes it.
TEST(MnemonicTest, LabelsFirstThenOtherControlsInStoredOrder) {
    TMnemonicForm form;
    forms::ReadForm(&form, QStringLiteral(R"(object F: TMnemonicForm
  object Go: TBitBtn
    Caption = '&Go'
    TabOrder = 0
    OnClick = GoClick
  end
  object Again: TBitBtn
    Caption = '&Again'
    TabOrder = 1
    OnClick = GoClick
  end
  object Alt: TBitBtn
    Caption = 'A&lt'
    TabOrder = 2
  end
  object Box: TEdit
    TabOrder = 3
  end
  object Label: TLabel
    Caption = '&Go to'
    FocusControl = Box
  end
end
)"),
                    QStringLiteral("TMNEMONICFORM"));
    form.show();
    // QApplication::focusWidget() reports a widget only while a window of the program is active,
    // so the focus checks need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* box = form.findChild<QWidget*>(QStringLiteral("Box"));
    QWidget* again = form.findChild<QWidget*>(QStringLiteral("Again"));

    // Both "&Go" and "&Go to" fit g. The label is stored last and still wins, passing the focus to
    // its FocusControl.
    EXPECT_TRUE(forms::OfferMnemonic(form.ClientArea(), QLatin1Char('g')));
    EXPECT_EQ(QApplication::focusWidget(), box); // the label, not the button "&Go"
    EXPECT_EQ(form.clicks, 0);

    // Only Again fits: the marked letter of 'A&lt' is l, not its first letter.
    EXPECT_TRUE(forms::OfferMnemonic(form.ClientArea(), QLatin1Char('A')));
    EXPECT_EQ(QApplication::focusWidget(), again); // a button takes the focus and is clicked
    EXPECT_EQ(form.clicks, 1);

    // With no taker the result is false and the focus stays where the previous step left it.
    EXPECT_FALSE(forms::OfferMnemonic(form.ClientArea(), QLatin1Char('z')));
    EXPECT_EQ(QApplication::focusWidget(), again);
}

} // namespace

#include "MnemonicTest.moc"
