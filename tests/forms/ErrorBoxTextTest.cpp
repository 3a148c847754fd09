// The error box's message is text to read and copy, not an input: the mouse may select it,
// but no click on it takes the focus from OK or shows a caret, and Ctrl+C still copies the
// whole message.
#include "dialogs/ErrorBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One mouse action on the message. The description also becomes the test's name, so it may hold
// only letters, digits and spaces.
struct MouseCase {
    const char* what;
    // Acts on the message label.
    std::function<void(QLabel*)> act;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the struct's raw bytes.
void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.what;
}

// A point at half the label's height and the given fraction of its width: 0.3 of a 200 pixel label
// is x = 60. Fractions below 1 stay inside the label.
QPoint InText(QLabel* label, qreal fraction) {
    return {static_cast<int>(label->width() * fraction), label->height() / 2};
}

class ErrorBoxTextTest : public ::testing::TestWithParam<MouseCase> {
protected:
    // The window has to be active before the focus can be checked. The picture is taken last, with
    // the focus on OK and the mouse action still to come, so it is the caret-free state to compare
    // with. A failed assertion here keeps the test body from running.
    void SetUp() override {
        box_.show();
        box_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box_));
        label_ = box_.findChild<QLabel*>(QStringLiteral("ErrorBoxText"));
        ASSERT_NE(label_, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), box_.OkButton());
        before_ = label_->grab().toImage();
    }

    dialogs::ErrorBox box_{QStringLiteral("Kalvostra--Quindrel V1.0"),
                           QStringLiteral("'1.2.3' is not a valid floating point value.")};
    QLabel* label_ = nullptr;
    QImage before_;
};

TEST_P(ErrorBoxTextTest, KeepsTheFocusOnOkAndShowsNoCaret) {
    GetParam().act(label_);
    // Lets pending events run first, so that a focus change or repaint the action has queued is
    // seen by the checks.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box_.OkButton());
    EXPECT_FALSE(label_->hasFocus());
    if (!label_->hasSelectedText()) {
        // Without a selection the text looks as before: no caret in it.
        EXPECT_TRUE(label_->grab().toImage() == before_);
    }
    // The key goes to whichever widget has the focus, as a user's would. Even after a drag has
    // selected part of the text, the clipboard must hold the box's full copy text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), box_.CopiedText().toStdString());
}

// clang-format off
const MouseCase mouseCases[] = {
    {"a click in the text", [](QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, InText(label, 0.3)); }},
    {"a click at the end of the text", [](QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, InText(label, 0.99)); }},
    {"a double click on a word", [](QLabel* label) { QTest::mouseDClick(label, Qt::LeftButton, {}, InText(label, 0.5)); }},
    {"a right click", [](QLabel* label) { QTest::mouseClick(label, Qt::RightButton, {}, InText(label, 0.5)); }},
    {"a drag that selects", [](QLabel* label) {
        // The button stays down during the move, which is what makes this a drag and not two
        // clicks.
        QTest::mousePress(label, Qt::LeftButton, {}, InText(label, 0.1));
        QTest::mouseMove(label, InText(label, 0.5));
        QTest::mouseRelease(label, Qt::LeftButton, {}, InText(label, 0.6));
    }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(MouseOnTheMessage, ErrorBoxTextTest, ::testing::ValuesIn(mouseCases),
                         [](const ::testing::TestParamInfo<MouseCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 // GoogleTest allows only letters, digits and underscores in these
                                 // names: "a right click" becomes "a_right_click".
                                 c = c == ' ' ? '_' : c;
                             }
                             return name;
                         });

// The cases above accept an action that selects nothing; here the drag from 5% to 60% of the width
// must leave a selection, and the focus must still be on OK.
TEST(ErrorBoxText, CanBeSelectedByMouseForCopying) {
    dialogs::ErrorBox box(QStringLiteral("Kalvostra--Quindrel V1.0"),
                          QStringLiteral("'1.2.3' is not a valid floating point value."));
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    auto* label = box.findChild<QLabel*>(QStringLiteral("ErrorBoxText"));
    ASSERT_NE(label, nullptr);
    QTest::mousePress(label, Qt::LeftButton, {}, InText(label, 0.05));
    QTest::mouseMove(label, InText(label, 0.6));
    QTest::mouseRelease(label, Qt::LeftButton, {}, InText(label, 0.6));
    ASSERT_TRUE(label->hasSelectedText());
    EXPECT_TRUE(label->text().contains(label->selectedText()));
    EXPECT_EQ(QApplication::focusWidget(), box.OkButton());
}

} // namespace
