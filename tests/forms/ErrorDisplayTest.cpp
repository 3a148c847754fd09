#include "MessageBoxCatcher.h"
#include "controls/TBitBtn.h"
#include "controls/TEdit.h"
#include "forms/FormReader.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "messages/ExactMessage.h"
#include "tests/TestNames.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct ShownText {
    const char* message;
    const char* shown;
};

class ErrorDisplayTextTest : public ::testing::TestWithParam<ShownText> {};

// The message box shows the exception's message as plain text, whatever it holds, with the
// full stop rule applied.
TEST_P(ErrorDisplayTextTest, ShowsThePlainMessageInACriticalBox) {
    const ShownText c = GetParam();
    MessageBoxCatcher catcher;
    forms::Application->Errors().Show(std::runtime_error(c.message));
    const CaughtMessageBox& box = catcher.Caught();
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.caption, QStringLiteral("Kalvostra--Quindrel V1.0"));
    EXPECT_EQ(box.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(box.shownText, QString::fromUtf8(c.shown));
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorDisplayTextTest,
    ::testing::Values(ShownText{"'1.2.3' is not a valid floating point value",
                                "'1.2.3' is not a valid floating point value."},
                      ShownText{"Floating point overflow", "Floating point overflow."},
                      ShownText{"'<b>x</b>' is not a valid floating point value",
                                "'<b>x</b>' is not a valid floating point value."},
                      ShownText{"'%s' is not a valid floating point value",
                                "'%s' is not a valid floating point value."},
                      ShownText{"<b>x</b>", "<b>x</b>."}, ShownText{"Done!", "Done!"},
                      ShownText{"ends in a space ", "ends in a space "},
                      ShownText{"摄氏", "摄氏."}),
    [](const ::testing::TestParamInfo<ShownText>& info) {
        return quindrel::testnames::ProseName(info.param.message);
    });

TEST(ErrorDisplayTest, LongTextKeepsTheBoxAndItsButtonOnTheScreen) {
    const std::string message =
        "'" + std::string(4933, '9') + "' is not a valid floating point value";
    MessageBoxCatcher catcher;
    forms::Application->Errors().Show(std::runtime_error(message));
    const CaughtMessageBox& box = catcher.Caught();
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, QString::fromStdString(message + "."));
    EXPECT_EQ(box.shownText, box.text);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.geometry))
        << box.geometry.width() << "x" << box.geometry.height();
    EXPECT_TRUE(screen.contains(box.okButton));
}

// Of a quote of ten million characters the box shows the beginning and the end, saying how
// much it leaves out; the message itself, as Ctrl+C copies it, quotes the whole text.
TEST(ErrorDisplayTest, VeryLongQuoteShowsItsEndsAndKeepsTheWholeMessage) {
    // Built in place: GCC 12 takes a temporary's + here for a copy past the end of the string
    // (-Warray-bounds) once the standard headers come precompiled.
    std::string quote(10'000'000, '0');
    quote += "1.2.3";
    const std::string message = "'" + quote + "' is not a valid floating point value";
    MessageBoxCatcher catcher;
    forms::Application->Errors().Show(std::runtime_error(message));
    const CaughtMessageBox& box = catcher.Caught();
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, QString::fromStdString(message + "."));
    EXPECT_TRUE(
        box.shownText.startsWith(QStringLiteral("'") + QString(5000, QLatin1Char('0')) +
                                 QStringLiteral(" \u2026 (9990005 characters not shown) \u2026 ")))
        << box.shownText.left(5100).toStdString();
    EXPECT_TRUE(
        box.shownText.endsWith(QStringLiteral("01.2.3' is not a valid floating point value.")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.geometry));
    EXPECT_TRUE(screen.contains(box.okButton));
}

// An exception whose message holds NUL bytes, as a conversion error quoting pasted text does.
class MessageWithNuls : public std::exception, public messages::ExactMessage {
public:
    explicit MessageWithNuls(std::string message)
        : message_(std::make_shared<const std::string>(std::move(message))) {}
    const char* what() const noexcept override { return message_->c_str(); }
    std::string_view Message() const noexcept override { return *message_; }

private:
    std::shared_ptr<const std::string> message_;
};

// The message is shown and copied whole: a NUL byte in it ends neither, and the box shows it
// where it is, as it shows any other control character.
TEST(ErrorDisplayTest, NulInTheMessageEndsNeitherTheShownNorTheCopiedText) {
    using namespace std::string_literals;
    const std::string message = "'12\0 34\0' is not a valid floating point value"s;
    const QString expected = QString::fromUtf8(message.data(), message.size()) + u'.';
    MessageBoxCatcher catcher;
    forms::Application->Errors().Show(MessageWithNuls(message));
    const CaughtMessageBox& box = catcher.Caught();
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, expected);
    // On the screen each NUL is drawn as U+0001 is: as the font's box for a missing character.
    EXPECT_EQ(box.shownText, QString(expected).replace(QChar(u'\0'), QChar(u'\x01')));
    EXPECT_EQ(box.copied.section(u'\n', 3, 3), expected);
}

// The box draws a NUL as it draws U+0001: both are control characters the font has no glyph
// for.
TEST(ErrorDisplayTest, NulIsDrawnLikeAnyOtherControlCharacter) {
    QImage drawn[2];
    int i = 0;
    for (const char16_t control : {u'\0', u'\x01'}) {
        dialogs::ErrorBox box(QStringLiteral("Kalvostra--Quindrel V1.0"),
                              QStringLiteral("'12") + QChar(control) +
                                  QStringLiteral("34' is not a valid floating point value."));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>(QStringLiteral("ErrorBoxText"));
        ASSERT_NE(label, nullptr);
        drawn[i++] = label->grab().toImage();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    // Drawn at all: not the same as the message without the character.
    dialogs::ErrorBox without(QStringLiteral("Kalvostra--Quindrel V1.0"),
                              QStringLiteral("'1234' is not a valid floating point value."));
    without.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&without));
    EXPECT_NE(without.findChild<QLabel*>(QStringLiteral("ErrorBoxText"))->grab().toImage(),
              drawn[0]);
}

TEST(ErrorDisplayTest, CtrlCCopiesCaptionTextAndButton) {
    dialogs::ErrorBox box(QStringLiteral("Kalvostra--Quindrel V1.0"), QStringLiteral("<b>x</b>."));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->role(), QAccessible::AlertMessage);
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("---------------------------\nKalvostra--Quindrel V1.0\n"
                             "---------------------------\n<b>x</b>.\n"
                             "---------------------------\nOK\n"
                             "---------------------------\n"));
}

// Direction controls in the quoted user text reorder the quote only: the rest of the message
// reads in order on the screen, and Ctrl+C copies the exact text.
TEST(ErrorDisplayTest, DirectionControlsInTheQuotedTextStayInsideTheQuote) {
    const QString text =
        QStringLiteral("'a\u202eRTL\u2069\u202e' is not a valid floating point value.");
    dialogs::ErrorBox box(QStringLiteral("Kalvostra--Quindrel V1.0"), text);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("ErrorBoxText"));
    ASSERT_NE(label, nullptr);
    const QString shown = label->text();
    QTextLayout layout(shown, label->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QTextLine line = layout.lineAt(0);
    double previous = -1;
    for (const char* word : {"is", "not", "a valid", "floating", "point", "value."}) {
        const qsizetype at = shown.lastIndexOf(QString::fromLatin1(word));
        ASSERT_GE(at, 0) << word;
        const double x = line.cursorToX(static_cast<int>(at));
        EXPECT_GT(x, previous) << word;
        previous = x;
    }
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().section(QLatin1Char('\n'), 3, 3), text);
}

// A classic message box is wide enough for its caption in the title bar's bold font, with
// room for the title bar's icon and buttons, however short its message.
TEST(ErrorDisplayTest, ShortMessageBoxIsWideEnoughForItsCaption) {
    const QString caption = QStringLiteral("Kalvostra--Quindrel V1.0");
    dialogs::ErrorBox box(caption, QStringLiteral("x."));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(caption);
    EXPECT_GE(box.width(), captionWidth + 4 * QFontMetrics(bold).height()) << box.width();
}

TEST(ErrorDisplayTest, GivesTheFocusBackToTheControlThatHadIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(QStringLiteral("first"));
    auto* second = new QLineEdit(QStringLiteral("second text"));
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    second->setSelection(2, 3);

    MessageBoxCatcher catcher;
    forms::Application->Errors().Show(std::runtime_error("failed"));
    ASSERT_TRUE(catcher.Caught().shown);
    EXPECT_NE(catcher.Caught().focusWhileShown, second); // the box had the focus
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->selectionStart(), 2); // the selection is untouched
    EXPECT_EQ(second->selectedText(), QStringLiteral("con"));
}

// A form whose handler throws.
class TThrowingForm : public forms::TForm {
    Q_OBJECT
public:
    TThrowingForm();
    int clicks = 0;
    void ButtonClick(QObject*) {
        ++clicks;
        throw std::runtime_error("Floating point overflow");
    }
    static const forms::FormHandler<TThrowingForm> Handlers[];
};

const forms::FormHandler<TThrowingForm> TThrowingForm::Handlers[] = {
    {"ButtonClick", &TThrowingForm::ButtonClick}};

TThrowingForm::TThrowingForm() {
    DeclareHandlers(Handlers);
}

TEST(ErrorDisplayTest, AnExceptionLeavingAHandlerReachesTheErrorDisplayAndTheProgramGoesOn) {
    TThrowingForm form;
    forms::ReadForm(
        &form,
        QStringLiteral("object F: TThrowingForm\n ClientWidth = 100\n ClientHeight = 50\n"
                       " object B: TBitBtn\n  Left = 1\n  Top = 1\n  Width = 60\n"
                       "  Height = 25\n  Caption = 'Go'\n  OnClick = ButtonClick\n"
                       " end\nend\n"),
        QStringLiteral("TTHROWINGFORM"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* button = form.findChild<controls::TBitBtn*>(QStringLiteral("B"));
    ASSERT_NE(button, nullptr);

    MessageBoxCatcher catcher;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(catcher.Count(), 1);
    EXPECT_EQ(catcher.Caught().text, QStringLiteral("Floating point overflow."));
    // The event loop goes on and the handler can run again.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.clicks, 2);
    EXPECT_EQ(catcher.Count(), 2);
}

} // namespace

#include "ErrorDisplayTest.moc"
