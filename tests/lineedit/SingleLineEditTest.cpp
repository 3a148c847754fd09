// The value boxes' edit control: it looks like the toolkit's line edit pixel for pixel, its
// work per repaint does not grow with its text, it keeps the caret in view, and the mouse,
// the context menu, input methods and assistive technology reach it.
#include "lineedit/SingleLineEdit.h"
#include "DoubleClickTime.h"
#include "LayoutCount.h"
#include "ShapingCount.h"
#include "tests/TestNames.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using lineedit::SingleLineEdit;

// Both controls with the same text, then the same steps (through the toolkit line edit's
// own names for them), painted after each step as a user would see it.
struct LookCase {
    // Names the case twice over: it becomes the test's name through the suite's name generator and
    // the text printed on a failure, so two cases with the same description would clash.
    const char* what;
    QString text;
    // The same steps written once per control class, not a step before and one after: this one
    // runs on the toolkit's line edit, the next on ours. An empty lambda means that the text alone
    // is compared. Both fields must be filled, as calling an empty std::function throws.
    std::function<void(QLineEdit&)> before;
    std::function<void(lineedit::SingleLineEdit&)> after;
};

// GoogleTest finds this by argument-dependent lookup and prints the description for a failing
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.what;
}

class SingleLineEditLookTest : public ::testing::TestWithParam<LookCase> {};

// Counts the positions whose colours differ, with no tolerance. Images of different sizes give -1,
// which also fails a comparison with 0, so a wrong size can't pass as an equal picture.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The comparison adds 1 for a differing pixel and 0 for an equal one.
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

// Runs both controls through the same sequence at the same size: text, paint, steps, paint. They
// are never shown and have no focus, so no caret blinks in the pictures; where the caret is drawn
// has its own test below.
TEST_P(SingleLineEditLookTest, PaintsAsTheToolkitsLineEditDoes) {
    const LookCase& c = GetParam();
    QLineEdit toolkit;
    lineedit::SingleLineEdit ours;
    // The casts give the braced list a single element type; two different pointer types would not
    // compile here.
    for (QWidget* w : {static_cast<QWidget*>(&toolkit), static_cast<QWidget*>(&ours)}) {
        w->setGeometry(0, 0, 146, 21);
    }
    toolkit.setText(c.text);
    ours.setText(c.text);
    // This first paint is part of the case. The toolkit's line edit settles its scroll offset
    // while painting, so a wide text has to be painted at its end before a step moves the caret;
    // otherwise "caret moved left from its end" would start from an unscrolled box.
    toolkit.grab();
    ours.grab();
    c.before(toolkit);
    c.after(ours);
    const QImage expected = toolkit.grab().toImage();
    const QImage shown = ours.grab().toImage();
    EXPECT_EQ(DifferingPixels(expected, shown), 0);
}

// Sixty digits, too wide for the 146 pixel box, so that cases using it scroll. It has to stay
// above the table of cases: both are built at program start, in their order in the file.
const QString digits60 =
    QStringLiteral("123456789012345678901234567890123456789012345678901234567890");

// clang-format off
const LookCase lookCases[] = {
    {"the start text", QStringLiteral("0"), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"an empty box", QString(), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"a result", QStringLiteral("-17.7777777777778"), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"Chinese text", QStringLiteral("摄氏 1,5"), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"a selection", QStringLiteral("-17.7777777777778"),
     [](QLineEdit& e) { e.setSelection(2, 6); }, [](lineedit::SingleLineEdit& e) { e.setSelection(2, 6); }},
    {"all selected", QStringLiteral("212"), [](QLineEdit& e) { e.selectAll(); }, [](lineedit::SingleLineEdit& e) { e.selectAll(); }},
    {"a text wider than the box, scrolled to its end", digits60, [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"a text wider than the box, back at its start", digits60,
     [](QLineEdit& e) { e.setCursorPosition(0); }, [](lineedit::SingleLineEdit& e) { e.setCursorPosition(0); }},
    {"a text wider than the box, caret moved left from its end", digits60,
     [](QLineEdit& e) { e.setCursorPosition(20); }, [](lineedit::SingleLineEdit& e) { e.setCursorPosition(20); }},
    {"a wide text whose end is deleted while scrolled", digits60,
     [](QLineEdit& e) { e.setSelection(30, 30); e.grab(); e.del(); }, [](lineedit::SingleLineEdit& e) { e.setSelection(30, 30); e.grab(); e.del(); }},
    {"right to left text, aligned right", QStringLiteral("שלום 12 עולם"), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
    {"right to left text wider than the box", QStringLiteral("שלום עולם ") + digits60, [](QLineEdit& e) { e.setCursorPosition(3); }, [](lineedit::SingleLineEdit& e) { e.setCursorPosition(3); }},
    {"control characters show as spaces", QStringLiteral("1\t2\n3\x01" "4"), [](QLineEdit&) {}, [](lineedit::SingleLineEdit&) {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Look, SingleLineEditLookTest, ::testing::ValuesIn(lookCases),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a case, while the descriptions hold spaces and commas, hence the
                             // conversion.
                             return quindrel::testnames::ProseName(info.param.what);
                         });

// A caret is drawn only in a box with focus, so this needs a window that is shown. Only one of the
// two boxes can have focus at a time; each is therefore focused, moved and grabbed in its turn.
TEST(SingleLineEditLook, TheCaretIsDrawnWhereTheToolkitDrawsIt) {
    QWidget window;
    window.resize(400, 60);
    QLineEdit toolkit(QStringLiteral("36.6"), &window);
    lineedit::SingleLineEdit ours(&window);
    ours.setText(QStringLiteral("36.6"));
    toolkit.setGeometry(0, 0, 146, 21);
    ours.setGeometry(200, 0, 146, 21);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QWidget* w : {static_cast<QWidget*>(&toolkit), static_cast<QWidget*>(&ours)}) {
        // The reason given for the focus matters: the toolkit's line edit selects its whole text
        // when focus comes by the Tab key, and a selection would change the picture.
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_Left);
    }
    // Each has its caret on: both just moved it, which shows it at once.
    toolkit.setFocus(Qt::OtherFocusReason);
    // Left and right cancel out, leaving the caret where the loop put it. In the toolkit's box it
    // goes from 4, the end of "36.6", to 3 in the loop, then to 2 and back to 3.
    QTest::keyClick(&toolkit, Qt::Key_Left);
    QTest::keyClick(&toolkit, Qt::Key_Right);
    const QImage expected = toolkit.grab().toImage();
    ours.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&ours, Qt::Key_Left);
    QTest::keyClick(&ours, Qt::Key_Right);
    const QImage shown = ours.grab().toImage();
    EXPECT_EQ(DifferingPixels(expected, shown), 0);
}

// The characters laid out while a text is set, painted, and the caret moved to its end, its
// start and back by one, as the run of laid-out characters counts them.
qsizetype WorkForTextOf(qsizetype length) {
    lineedit_test::LayoutCountingEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    // Paints the empty box before the count is read, so that the work of a first paint isn't
    // charged to the text.
    edit.grab();
    const qsizetype before = edit.CharactersLaidOut();
    edit.setText(QString(length, QLatin1Char('7')));
    // A grab follows each change so that layout put off until painting is counted as well.
    edit.grab();
    edit.setCursorPosition(0);
    edit.grab();
    edit.end(false);
    edit.grab();
    edit.cursorBackward(false);
    edit.grab();
    // The caret stands one before the end here, so the insertion falls inside the text, not behind
    // it.
    edit.insert(QStringLiteral("9"));
    edit.grab();
    return edit.CharactersLaidOut() - before;
}

TEST(SingleLineEditWork, PaintingATextLaysOutAboutAsMuchForMillionsOfCharactersAsForThousands) {
    const qsizetype thousands = WorkForTextOf(20'000);
    const qsizetype millions = WorkForTextOf(5'000'000);
    // Guards the two limits below: a counter that never moved would satisfy both.
    EXPECT_GT(thousands, 0);
    // The second text is 250 times as long, yet may cost only 64 characters more, which leaves
    // room for small differences in what shows but none for growth with the length.
    EXPECT_LE(millions, thousands + 64);
    // An absolute limit beside the relative one. If the shorter text were laid out whole at six
    // paints, 120,000 characters, the longer could cost as much and still pass the line above;
    // here it would fail.
    EXPECT_LT(millions, 100'000);
}

// Nothing is painted, so this covers the calls alone: setting, selecting and reading a million
// characters must lay out fewer than a thousand.
TEST(SingleLineEditWork, SettingAHugeTextLaysOutOnlyWhatShows) {
    lineedit_test::LayoutCountingEdit edit;
    edit.resize(146, 21);
    const qsizetype before = edit.CharactersLaidOut();
    edit.setText(QString(1'000'000, QLatin1Char('7')));
    edit.selectAll();
    (void)edit.text();
    EXPECT_LT(edit.CharactersLaidOut() - before, 1'000);
}

// Records the parts of the box each paint covers.
class PaintWatchedEdit : public lineedit_test::LayoutCountingEdit {
public:
    // One rectangle per paint event, in order of arrival: the bounds of the area that the event
    // asks to repaint. A test clears the list to start a new measurement.
    QList<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.append(event->rect());
        lineedit::SingleLineEdit::paintEvent(event);
    }
};

// Waits until the paints of showing and focusing are over, takes both counts, then lets the caret
// blink and checks that neither count moved. CharactersLaidOut covers the box's own layouts,
// TextsShaped also those made inside the toolkit.
TEST(SingleLineEditWork, ABlinkOfTheCaretRepaintsTheCaretAloneAndLaysOutNothing) {
    const int flashTime = QApplication::cursorFlashTime();
    // The flash time is a full cycle of on and off, so the caret changes about every 20 ms and the
    // test needn't wait long. It is set for the whole application, which is why the old value is
    // kept and put back at the end.
    QApplication::setCursorFlashTime(40);
    PaintWatchedEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    // One character followed by marks that all join it: the costliest text to lay out.
    edit.setText(QStringLiteral("1") + QString(100'000, QChar(0x0301)));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.activateWindow();
    edit.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.painted.isEmpty(); }));
    // Handles events still queued; a late full paint would otherwise land in the list after it is
    // cleared and look like a blink that repaints the whole box.
    QCoreApplication::processEvents(); // the paints of showing and focusing are done
    // The count of texts shaped holds every layout and measure of a text, the toolkit's too.
    ASSERT_GT(lineedit_test::TextsShaped(), 0) << "the toolkit shapes text without HarfBuzz's "
                                                  "hb_shape_full (its own copy of HarfBuzz?)";
    edit.painted.clear();
    const qsizetype before = edit.CharactersLaidOut();
    const long shapedBefore = lineedit_test::TextsShaped();
    // Four paints take in the caret both appearing and vanishing. The minute is only a limit for a
    // slow machine; the wait ends as soon as the fourth paint arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.painted.size() >= 4; }, 60'000));
    EXPECT_EQ(edit.CharactersLaidOut(), before);
    EXPECT_EQ(lineedit_test::TextsShaped(), shapedBefore);
    // The caret hasn't moved since the paints, so its present rectangle serves for them all. A
    // repaint reaching even one pixel beyond it fails.
    const QRect caret = edit.cursorRect();
    for (const QRect& rect : std::as_const(edit.painted)) {
        EXPECT_TRUE(caret.contains(rect)) << "painted " << rect.x() << "," << rect.y() << " "
                                          << rect.width() << "x" << rect.height();
    }
    QApplication::setCursorFlashTime(flashTime);
}

// Runs a chain of moves, each starting where the one before it left the caret. No paint happens in
// between, so the rectangle asked for must already reflect the scrolling that the move requires.
TEST(SingleLineEditScrolling, TheCaretStaysInViewAnywhereInAHugeText) {
    lineedit::SingleLineEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    QString text(3'000'000, QLatin1Char('1'));
    // The only space, in the exact middle, splits the text into two words of about 1.5 million
    // digits, so that the word moves have a boundary to find.
    text[1'500'000] = QLatin1Char(' ');
    edit.setText(text);
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"end", [&] { edit.end(false); }},
        {"start", [&] { edit.home(false); }},
        {"middle", [&] { edit.setCursorPosition(1'500'000); }},
        {"word forward", [&] { edit.cursorWordForward(false); }},
        {"word back", [&] { edit.cursorWordBackward(false); }},
        {"end again", [&] { edit.end(false); }},
        {"one back", [&] { edit.cursorBackward(false); }},
    };
    for (const auto& [what, move] : moves) {
        move();
        const QRect caret = edit.cursorRect();
        EXPECT_TRUE(edit.rect().contains(caret.center())) << what << ": caret at " << caret.x();
    }
    // The last two moves fix this value: the end is 3,000,000, and one back from it is 2,999,999.
    EXPECT_EQ(edit.cursorPosition(), 2'999'999);
}

// The offsets in "12 345 6": the digits of 345 are at 3 to 5, the last 6 is at 7, and the end is
// 8. The steps build on each other, as the shift click extends from the caret that the first click
// set.
TEST(SingleLineEditMouse, ClickDoubleClickAndShiftClickSelectAsExpected) {
    lineedit::SingleLineEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    edit.setText(QStringLiteral("12 345 6"));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const auto middleOf = [&](int offset) { return edit.characterRect(offset).center(); };
    // The left edge of a character is the boundary before it, so the click puts the caret at 1.
    // The two pixels down keep the point inside the box's line of text.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.characterRect(1).topLeft() + QPoint(0, 2));
    EXPECT_EQ(edit.cursorPosition(), 1);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::ShiftModifier,
                      edit.characterRect(5).topLeft() + QPoint(0, 2));
    // The selection runs from boundary 1 to boundary 5, so the character at 5 is left out: "2 34".
    EXPECT_EQ(edit.selectedText(), QStringLiteral("2 34"));
    QTest::mouseDClick(&edit, Qt::LeftButton, {}, middleOf(4));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("345"));
    // A press soon after a double click would count as a third click, not as the start of a drag;
    // that is why the double-click time is ended before the mouse moves.
    QTest::mousePress(&edit, Qt::LeftButton, {}, edit.characterRect(0).topLeft() + QPoint(0, 2));
    // Held past the double-click time, which the double click started.
    EXPECT_EQ(lineedit_test::EndDoubleClickTime(&edit), 1);
    // Lies beyond the last character, so the drag from 0 has to stop at the end of the text, 8,
    // and take in the whole of it.
    QTest::mouseMove(&edit, middleOf(7) + QPoint(20, 0));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, middleOf(7) + QPoint(20, 0));
    EXPECT_EQ(edit.selectedText(), QStringLiteral("12 345 6"));
}

// A point picks the character boundary nearest to it in what the box shows, also deep in a
// megabyte, where only the part that shows is laid out and the characters sit at fractions of
// a pixel from its first one; left of the box, the characters continue the text leftwards.
TEST(SingleLineEditMouse, APointInAScrolledMegabyteTakesTheNearestBoundaryShown) {
    // For points across the box and to the left of it, asks which position the box picks, and
    // checks with separately worked out coordinates that neither neighbouring boundary is clearly
    // nearer. Boundaries run from left to right in this text, so beating both neighbours means
    // being the nearest of all.
    lineedit::SingleLineEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    QString text;
    while (text.size() < (1 << 20)) {
        text += QStringLiteral("12345 678.9 -0 ");
    }
    // The loop overshoots, as it adds 15 characters at a time; this cuts the text to exactly
    // 1,048,576.
    text.truncate(1 << 20);
    edit.setText(text);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // Fractional widths are needed: rounding each character to whole pixels would add up to a
    // visible error over the run to the left of the box.
    const QFontMetricsF metrics(edit.font());
    for (const int caret : {int(text.size()), int(text.size()) / 2}) {
        edit.setCursorPosition(caret);
        // Starts from a position that surely shows, in the middle of the box, and steps left until
        // the preceding character has an empty rectangle, which marks it as not shown.
        int firstShown = edit.cursorPositionAt(QPoint(edit.width() / 2, 10));
        while (!edit.characterRect(firstShown - 1).isEmpty()) {
            --firstShown;
        }
        // Where the caret would show at a boundary (to a pixel: the rectangles are rounded).
        const auto boundaryX = [&](int pos) -> qreal {
            // No rectangle exists for a character left of those shown, so its place is measured
            // back from the first shown one: two characters before it, their joint width is
            // subtracted from its left edge.
            if (pos < firstShown) {
                return edit.characterRect(firstShown).left() -
                       metrics.horizontalAdvance(text.mid(pos, firstShown - pos));
            }
            // No character follows the end of the text, so the right edge of the last one is used.
            // QRect::right() is the last pixel inside: with left 100 and width 8 it is 107, and
            // the boundary is at 108.
            return pos < text.size() ? edit.characterRect(pos).left()
                                     : edit.characterRect(pos - 1).right() + 1;
        };
        // Starts 60 pixels outside the box, where the pointer may be during a drag.
        for (int x = -60; x < edit.width(); ++x) {
            const int pos = edit.cursorPositionAt(QPoint(x, 10));
            const qreal distance = std::abs(x - boundaryX(pos));
            // The one pixel of tolerance absorbs the rounding of the rectangles, which can make a
            // boundary look slightly nearer or farther than it is.
            EXPECT_LE(distance, std::abs(x - boundaryX(pos - 1)) + 1) << "x " << x << ": " << pos;
            if (pos < text.size()) {
                EXPECT_LE(distance, std::abs(x - boundaryX(pos + 1)) + 1)
                    << "x " << x << ": " << pos;
            }
        }
    }
}

// Finds an entry by its label in the toolkit's translation, ignoring the shortcut that follows a
// tab in the text. The result belongs to the menu and is gone once the menu is replaced; null
// means that there is no such entry.
QAction* MenuAction(QMenu* menu, const char* text) {
    const QString wanted = QCoreApplication::translate("QLineEdit", text);
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == wanted) {
            return action;
        }
    }
    return nullptr;
}

TEST(SingleLineEditMenu, OffersTheEditCommandsEnabledAsTheyApply) {
    lineedit::SingleLineEdit edit;
    edit.setText(QStringLiteral("12"));
    // The caller owns the returned menu, so it is held in a unique_ptr. A new one is made after
    // the state of the box changes, to look at entries built for that state.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const char* text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
        ASSERT_NE(MenuAction(menu.get(), text), nullptr) << text;
    }
    // Setting the text is not an edit that can be undone, and nothing is selected yet, so neither
    // undo nor copy applies.
    EXPECT_FALSE(MenuAction(menu.get(), "&Undo")->isEnabled());
    EXPECT_FALSE(MenuAction(menu.get(), "&Copy")->isEnabled());
    EXPECT_TRUE(MenuAction(menu.get(), "Select All")->isEnabled());

    edit.insert(QStringLiteral("3"));
    edit.selectAll();
    menu.reset(edit.createStandardContextMenu());
    EXPECT_TRUE(MenuAction(menu.get(), "&Undo")->isEnabled());
    EXPECT_TRUE(MenuAction(menu.get(), "Cu&t")->isEnabled());
    EXPECT_FALSE(MenuAction(menu.get(), "Select All")->isEnabled());
    MenuAction(menu.get(), "Delete")->trigger();
    EXPECT_EQ(edit.text(), QString());
    // Deletion and insertion are separate steps: the first undo brings back "123", the second
    // takes the inserted 3 away again.
    MenuAction(menu.get(), "&Undo")->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    MenuAction(menu.get(), "&Undo")->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    menu.reset(edit.createStandardContextMenu());
    MenuAction(menu.get(), "&Redo")->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("123"));

    edit.setReadOnly(true);
    menu.reset(edit.createStandardContextMenu());
    // A read-only box leaves the paste entry out altogether instead of disabling it, while copy
    // stays in the menu.
    EXPECT_EQ(MenuAction(menu.get(), "&Paste"), nullptr);
    EXPECT_NE(MenuAction(menu.get(), "&Copy"), nullptr);
}

// An input method gets a piece of the text with the caret's index in that piece, not the two
// million characters. Placing "abc" just before the caret shows that piece and index belong
// together: an index into the whole text would point past the piece and find nothing.
TEST(SingleLineEditInputMethod, SeesOnlyTheTextAroundTheCaret) {
    lineedit::SingleLineEdit edit;
    QString text(2'000'000, QLatin1Char('5'));
    text.replace(1'000'000, 3, QStringLiteral("abc"));
    edit.setText(text);
    edit.setCursorPosition(1'000'003);
    const QString around = edit.inputMethodQuery(Qt::ImSurroundingText).toString();
    const int at = edit.inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LE(around.size(), 4096);
    EXPECT_EQ(around.mid(at - 3, 3), QStringLiteral("abc"));
    EXPECT_EQ(edit.inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 1'000'003);
}

// Text being composed is drawn but isn't part of text(). The events are sent, not posted, so they
// have been handled by the time the next line looks at the result.
TEST(SingleLineEditInputMethod, ComposedTextShowsAtTheCaretUntilCommitted) {
    lineedit::SingleLineEdit edit;
    edit.setGeometry(0, 0, 146, 21);
    edit.setText(QStringLiteral("1"));
    const QImage before = edit.grab().toImage();
    QInputMethodEvent composing(QStringLiteral("摄"), {});
    QCoreApplication::sendEvent(&edit, &composing);
    EXPECT_NE(DifferingPixels(before, edit.grab().toImage()), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    // The commit carries no composed text, which ends the composition, and its commit string is
    // what enters the text.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("氏"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), QStringLiteral("1氏"));
}

TEST(SingleLineEditAccessibility, IsEditableTextReadAndWrittenThroughItsInterfaces) {
    lineedit::SingleLineEdit edit;
    edit.setText(QStringLiteral("0"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    ASSERT_NE(accessible->textInterface(), nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->characterCount(), 1);
    // The two numbers are a start and an end offset, the end not included: 0 to 1 replaces the
    // single "0".
    accessible->editableTextInterface()->replaceText(0, 1, QStringLiteral("100"));
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    EXPECT_EQ(accessible->textInterface()->text(0, 3), QStringLiteral("100"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("100"));
    // The first argument is the index of the selection, the others its start and end: 1 to 3 of
    // "100" is "00".
    accessible->textInterface()->setSelection(0, 1, 3);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("00"));
}

// Edits made through the accessibility interface must announce themselves, join the undo history
// and respect read-only, as typing does.
TEST(SingleLineEditAccessibility, EditsFromAssistiveTechnologyAreEditsLikeTypedOnes) {
    lineedit::SingleLineEdit edit;
    edit.setText(QStringLiteral("1234"));
    QStringList edited;
    QObject::connect(&edit, &lineedit::SingleLineEdit::textEdited,
                     [&](const QString& text) { edited.append(text); });
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(&edit)->editableTextInterface();
    editable->insertText(1, QStringLiteral("99"));
    EXPECT_EQ(edit.text(), QStringLiteral("199234"));
    EXPECT_EQ(edit.cursorPosition(), 3); // after what was inserted, not at the end
    editable->deleteText(0, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("99234"));
    editable->replaceText(0, 2, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("5234"));
    // One signal per call: replacing text counts as one edit, not as a deletion and an insertion.
    EXPECT_EQ(edited.size(), 3);
    // Undoes the replacement, back to "99234", then the deletion, back to "199234". It takes two
    // steps only because the replacement is a single record.
    edit.undo();
    edit.undo();
    EXPECT_EQ(edit.text(), QStringLiteral("199234")); // the history is kept, step by step
    edit.setReadOnly(true);
    editable->insertText(0, QStringLiteral("7"));
    editable->deleteText(0, 2);
    EXPECT_EQ(edit.text(), QStringLiteral("199234"));
}

TEST(SingleLineEditMenu, ShowsOnlyShortcutsThatWorkInAnyBoxAndNoPasteOfNothing) {
    // The clipboard is shared by the whole program, so the test sets its content itself and
    // doesn't rely on what another test left there.
    QGuiApplication::clipboard()->setText(QString());
    lineedit::SingleLineEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        // Takes what follows the first tab, which is empty for an entry without a shortcut. Only
        // combinations with Ins or Del pass; one with a letter fails.
        const QString shortcut = action->text().section(QLatin1Char('\t'), 1);
        EXPECT_TRUE(shortcut.isEmpty() || shortcut.contains(QStringLiteral("Ins")) ||
                    shortcut.contains(QStringLiteral("Del")))
            << action->text().toStdString();
    }
    EXPECT_FALSE(MenuAction(menu.get(), "&Paste")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    menu.reset(edit.createStandardContextMenu());
    EXPECT_TRUE(MenuAction(menu.get(), "&Paste")->isEnabled());
}

// The warnings a call prints (qWarning and the like), one to a line.
std::string WarningsOf(const std::function<void()>& call) {
    // A message handler is a plain function pointer, so the lambda can capture nothing; it reaches
    // the local list through this static pointer. Calls to this function therefore must not be
    // nested.
    static QStringList* caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            caught->append(message);
        });
    call();
    // The old handler goes back before the pointer is cleared, so that no message can reach the
    // lambda while the pointer is null.
    qInstallMessageHandler(previous);
    caught = nullptr;
    return warnings.join(QLatin1Char('\n')).toStdString();
}

// Takes the expected wording from the toolkit's own line edit at run time, so it need not be
// spelled out here. For "abc" the valid starts are 0 to 3, which makes -1 and 4 the nearest
// refused ones.
TEST(SingleLineEditSelection, AStartOutsideTheTextIsRefusedWithTheToolkitsWarning) {
    for (const int start : {-1, 4, 10}) {
        SCOPED_TRACE(start);
        QLineEdit toolkit(QStringLiteral("abc"));
        SingleLineEdit ours;
        ours.setText(QStringLiteral("abc"));
        // Selects "b" first, so that a refused call which cleared or moved the selection would be
        // noticed.
        ours.setSelection(1, 1);
        std::string expected = WarningsOf([&] { toolkit.setSelection(start, 1); });
        const std::string toolkitName = "QLineEdit::";
        // Searching backwards from position 0 can match only at the very start. The check also
        // stops the test if the toolkit printed nothing, before the prefix is replaced.
        ASSERT_EQ(expected.rfind(toolkitName, 0), 0u) << expected;
        expected.replace(0, toolkitName.size(), "SingleLineEdit::");
        EXPECT_EQ(WarningsOf([&] { ours.setSelection(start, 1); }), expected);
        EXPECT_EQ(ours.selectedText(), QStringLiteral("b")); // the selection stays
    }
    // At the end of the text a selection starts without a warning.
    SingleLineEdit ours;
    ours.setText(QStringLiteral("abc"));
    // A negative length selects backwards: from 3 by -2 covers 1 to 3, which is "bc".
    EXPECT_EQ(WarningsOf([&] { ours.setSelection(3, -2); }), "");
    EXPECT_EQ(ours.selectedText(), QStringLiteral("bc"));
}

} // namespace
