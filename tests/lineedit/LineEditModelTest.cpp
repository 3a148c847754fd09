// The edit model of the value boxes: a table of edit operations against the text, caret and
// selection they leave, the undo history, and the caret moves by character and by word.
#include "lineedit/LineEditModel.h"
#include "lineedit/TextBoundaries.h"
#include "tests/TestNames.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using lineedit::LineEditModel;

// One row of the edit table: the steps run on a model that already holds the start text, and the
// last three fields are what they must leave. Offsets count UTF-16 units, so the emoji in the
// surrogate pair row fills two of them.
struct EditCase {
    const char* what;
    const char* start;
    // May be empty, as in the first row, which then checks SetText alone.
    std::function<void(lineedit::LineEditModel&)> steps;
    const char* text;
    // The end of the selection that moves. Select takes the anchor first and the caret second, so
    // Select(1, 4) leaves cursor 4 and anchor 1. Equal values mean that nothing is selected.
    qsizetype cursor;
    qsizetype anchor;
};

// GoogleTest finds this by the argument's type and prints the row's sentence when a case fails;
// without it the report would show the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.what;
}

class LineEditModelTest : public ::testing::TestWithParam<EditCase> {};

// The undo rows tell apart what is one step and what is several: "2", "3" and "4" typed in a row
// vanish with one Undo, while a caret move, a paste or a change from deleting to typing starts a
// new step.
TEST_P(LineEditModelTest, OperationsLeaveTextCaretAndSelection) {
    const EditCase& c = GetParam();
    lineedit::LineEditModel model;
    // Every row begins with the caret at the end and no history. With "123", a lone Backspace
    // therefore leaves "12" and caret 2, and rows that work elsewhere move the caret first.
    model.SetText(QString::fromUtf8(c.start));
    c.steps(model);
    EXPECT_EQ(model.Text(), QString::fromUtf8(c.text));
    EXPECT_EQ(model.Cursor(), c.cursor);
    // Checked apart from the cursor, as the same range can be selected from either end: after
    // Select(4, 0), typing and Undo, the caret must be back at 0 and the anchor at 4.
    EXPECT_EQ(model.Anchor(), c.anchor);
}

// clang-format off
const EditCase editCases[] = {
    {"set text puts the caret at the end", "123", [](lineedit::LineEditModel&) {}, "123", 3, 3},
    {"insert at the caret", "13", [](lineedit::LineEditModel& m) { m.MoveCursor(1, false); m.Insert("2"); }, "123", 2, 2},
    {"insert replaces the selection", "1xx4", [](lineedit::LineEditModel& m) { m.Select(1, 3); m.Insert("23"); }, "1234", 3, 3},
    {"a selection made backwards is replaced too", "1xx4", [](lineedit::LineEditModel& m) { m.Select(3, 1); m.Insert("23"); }, "1234", 3, 3},
    {"backspace deletes before the caret", "123", [](lineedit::LineEditModel& m) { m.Backspace(); }, "12", 2, 2},
    {"backspace at the start does nothing", "123", [](lineedit::LineEditModel& m) { m.MoveCursor(0, false); m.Backspace(); }, "123", 0, 0},
    {"backspace takes a surrogate pair whole", "a\U0001F600", [](lineedit::LineEditModel& m) { m.Backspace(); }, "a", 1, 1},
    {"delete deletes after the caret", "123", [](lineedit::LineEditModel& m) { m.MoveCursor(0, false); m.Delete(); }, "23", 0, 0},
    {"delete takes a letter with its combining mark", "e\u0301x", [](lineedit::LineEditModel& m) { m.MoveCursor(0, false); m.Delete(); }, "x", 0, 0},
    {"delete at the end does nothing", "123", [](lineedit::LineEditModel& m) { m.Delete(); }, "123", 3, 3},
    {"delete removes the selection", "12345", [](lineedit::LineEditModel& m) { m.Select(1, 4); m.Delete(); }, "15", 1, 1},
    {"select all", "123", [](lineedit::LineEditModel& m) { m.SelectAll(); }, "123", 3, 0},
    {"moving with the anchor kept extends the selection", "123", [](lineedit::LineEditModel& m) { m.MoveCursor(1, true); }, "123", 1, 3},
    {"moves are clamped to the text", "123", [](lineedit::LineEditModel& m) { m.MoveCursor(99, false); m.MoveCursor(-5, true); }, "123", 0, 3},
    {"replace a range", "12345", [](lineedit::LineEditModel& m) { m.Replace(1, 3, "x"); }, "1x5", 2, 2},
    {"undo a paste brings back what it replaced and the selection", "12345",
     [](lineedit::LineEditModel& m) { m.Select(1, 4); m.Insert("abc"); m.Undo(); }, "12345", 4, 1},
    {"redo does it again", "12345",
     [](lineedit::LineEditModel& m) { m.Select(1, 4); m.Insert("abc"); m.Undo(); m.Redo(); }, "1abc5", 4, 4},
    {"characters typed one after another are undone together", "1",
     [](lineedit::LineEditModel& m) { m.Type("2"); m.Type("3"); m.Type("4"); m.Undo(); }, "1", 1, 1},
    {"a caret move ends a run of typing", "1",
     [](lineedit::LineEditModel& m) { m.Type("2"); m.MoveCursor(0, false); m.MoveCursor(2, false); m.Type("3"); m.Undo(); }, "12", 2, 2},
    {"typing over a selection starts a new record", "12",
     [](lineedit::LineEditModel& m) { m.Type("3"); m.Select(0, 1); m.Type("9"); m.Undo(); }, "123", 1, 0},
    {"undo steps back one record at a time", "",
     [](lineedit::LineEditModel& m) { m.Insert("12"); m.Backspace(); m.Insert("x"); m.Undo(); m.Undo(); }, "12", 2, 2},
    {"a new edit drops what could be redone", "1",
     [](lineedit::LineEditModel& m) { m.Insert("2"); m.Undo(); m.Insert("3"); m.Redo(); }, "13", 2, 2},
    {"backspaces one after another are undone together", "1234",
     [](lineedit::LineEditModel& m) { m.Backspace(); m.Backspace(); m.Undo(); }, "1234", 4, 4},
    {"deletes one after another are undone together", "1234",
     [](lineedit::LineEditModel& m) { m.MoveCursor(0, false); m.Delete(); m.Delete(); m.Undo(); }, "1234", 0, 0},
    {"a caret move ends a run of backspaces", "1234",
     [](lineedit::LineEditModel& m) { m.Backspace(); m.MoveCursor(1, false); m.Backspace(); m.Undo(); }, "123", 1, 1},
    {"typing after backspaces is a step of its own", "123",
     [](lineedit::LineEditModel& m) { m.Backspace(); m.Type("x"); m.Undo(); }, "12", 2, 2},
    {"text typed over a selection is undone with the removal, the selection back", "1234",
     [](lineedit::LineEditModel& m) { m.Select(4, 0); m.Type("5"); m.Type("6"); m.Undo(); }, "1234", 0, 4},
    {"typing after an undone backspace joins the typing before", "",
     [](lineedit::LineEditModel& m) { m.Type("1"); m.Type("2"); m.Backspace(); m.Undo(); m.Type("3"); m.Undo(); }, "", 0, 0},
    {"typing after a paste is a step of its own", "",
     [](lineedit::LineEditModel& m) { m.Paste("12"); m.Type("3"); m.Undo(); }, "12", 2, 2},
    {"undo with no history does nothing", "12", [](lineedit::LineEditModel& m) { m.Undo(); }, "12", 2, 2},
    {"set text clears the history", "12", [](lineedit::LineEditModel& m) { m.Insert("3"); m.SetText("9"); m.Undo(); }, "9", 1, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Edits, LineEditModelTest, ::testing::ValuesIn(editCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants each one once in a suite, so two rows must not
                             // share a sentence.
                             return quindrel::testnames::ProseName(info.param.what);
                         });

// Guards the memory cost of the history: replacing a text by a megabyte paste must make one record
// that shares the pasted string's buffer.
TEST(LineEditModelHistory, AReplacedLongTextIsKeptOnceNotPerCharacter) {
    const QString big(1 << 20, QLatin1Char('7'));
    lineedit::LineEditModel model;
    model.SetText(QStringLiteral("0"));
    model.SelectAll();
    model.Insert(big);
    // The record holds both sides of the edit, the removed "0" and the inserted text, which is
    // what Undo and Redo need to go either way.
    EXPECT_EQ(model.LastChange().removed, QStringLiteral("0"));
    EXPECT_TRUE(model.LastChange().inserted.isSharedWith(big)); // the paste itself, not a copy
    // Sharing is possible here because the whole old text was selected, so the new text is exactly
    // the paste. With a character left on either side, a new string would have to be built.
    EXPECT_TRUE(model.Text().isSharedWith(big));
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), QStringLiteral("0"));
    // SetText leaves nothing to undo and the replacement is a single record, so one Undo uses up
    // the history. A removal and an insertion kept apart would leave a second step here.
    EXPECT_FALSE(model.CanUndo());
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(model.Text(), big);
}

// One row of the caret table: a function is called with a text and an offset in UTF-16 units and
// must return the offset in the last field. No model is involved.
struct MoveCase {
    const char* what;
    const char* text;
    qsizetype from;
    // All the functions in the table share this signature. CharacterStart is among them though it
    // moves to no neighbour: it takes an offset inside a character, such as 1 within a surrogate
    // pair, back to the start at 0.
    std::function<qsizetype(QStringView, qsizetype)> move;
    qsizetype to;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.what;
}

class CaretMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CaretMoveTest, MovesTheCaretTo) {
    const MoveCase& c = GetParam();
    // Kept in a variable because the function gets only a view of the text, which must outlive the
    // call.
    const QString text = QString::fromUtf8(c.text);
    // For "12 34  " from 7, the previous word is found by going back over the two blanks to 5 and
    // then over "34" to 3.
    EXPECT_EQ(c.move(text, c.from), c.to);
}

// clang-format off
const MoveCase moveCases[] = {
    {"next character", "12", 0, lineedit::NextCharacterPosition, 1},
    {"next character at the end stays", "12", 2, lineedit::NextCharacterPosition, 2},
    {"next character skips a combining mark", "e\u0301x", 0, lineedit::NextCharacterPosition, 2},
    {"next character skips a surrogate pair", "\U0001F600x", 0, lineedit::NextCharacterPosition, 2},
    {"previous character skips a combining mark", "xe\u0301", 3, lineedit::PreviousCharacterPosition, 1},
    {"previous character at the start stays", "12", 0, lineedit::PreviousCharacterPosition, 0},
    {"character start inside a pair", "\U0001F600", 1, lineedit::CharacterStart, 0},
    {"next word over a word and the blanks after it", "12 34", 0, lineedit::NextWordPosition, 3},
    {"next word over a run of punctuation", "--12", 0, lineedit::NextWordPosition, 2},
    {"next word stops before punctuation", "12.5", 0, lineedit::NextWordPosition, 2},
    {"next word at the end stays", "12", 2, lineedit::NextWordPosition, 2},
    {"previous word over blanks and a word", "12 34  ", 7, lineedit::PreviousWordPosition, 3},
    {"previous word over punctuation", "12.-", 4, lineedit::PreviousWordPosition, 2},
    {"previous word at the start stays", "12", 0, lineedit::PreviousWordPosition, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Moves, CaretMoveTest, ::testing::ValuesIn(moveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             return quindrel::testnames::ProseName(info.param.what);
                         });

// A range runs from its start up to but not including its end, and blanks stay outside it. Offset
// 1 in "12 34.5" gives 0 to 2, although the next word position from there would be 3.
TEST(WordAt, ADoubleClickSelectsTheWordWithoutTheBlanksAfterIt) {
    const QString text = QStringLiteral("12 34.5");
    EXPECT_EQ(lineedit::WordAt(text, 1).start, 0);
    EXPECT_EQ(lineedit::WordAt(text, 1).end, 2);
    EXPECT_EQ(lineedit::WordAt(text, 4).start, 3);
    EXPECT_EQ(lineedit::WordAt(text, 4).end, 5);
    // Punctuation forms a range of its own: the dot at 5 gives 5 to 6 and joins neither the "34"
    // before it nor the "5" after it.
    EXPECT_EQ(lineedit::WordAt(text, 5).start, 5);
    EXPECT_EQ(lineedit::WordAt(text, 5).end, 6);
}

// The text has 4,194,304 characters with one blank at 2,097,152, so the expected offsets lie next
// to the caret but far from both ends of the text.
TEST(CaretMoves, FindThePositionsNearTheCaretInTheMiddleOfMegabytes) {
    QString text(4 << 20, QLatin1Char('1'));
    text[2 << 20] = QLatin1Char(' ');
    // Starts three digits before the blank, passes them and the blank, and stops at 2,097,153, the
    // first digit after it.
    EXPECT_EQ(lineedit::NextWordPosition(text, (2 << 20) - 3), (2 << 20) + 1);
    EXPECT_EQ(lineedit::PreviousCharacterPosition(text, 2 << 20), (2 << 20) - 1);
    EXPECT_EQ(lineedit::NextCharacterPosition(text, 2 << 20), (2 << 20) + 1);
}

} // namespace
