// The edit model's undo history stays within its memory bound: huge pastes drop the oldest
// records first, the latest record is kept whatever its size, small edits are never dropped.
#include "lineedit/LineEditModel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using lineedit::LineEditModel;

// A text of length characters, all c.
QString Text(qsizetype length, char c) {
    return QString(length, QLatin1Char(c));
}

// Undoes until nothing is left, and returns the texts undo brought back, latest first.
std::vector<QString> UndoAll(lineedit::LineEditModel& model) {
    std::vector<QString> texts;
    while (model.Undo()) {
        texts.push_back(model.Text());
    }
    return texts;
}

constexpr qsizetype hugeLength = 3'000'000; // several times the bound's constant part

TEST(UndoHistory, TenHugePastesKeepOnlyTheLatestUndoable) {
    lineedit::LineEditModel model;
    model.SetText(Text(hugeLength, '0'));
    for (char c = '1'; c <= '9'; ++c) {
        model.SelectAll();
        model.Insert(Text(hugeLength, c));
    }
    model.SelectAll();
    model.Insert(Text(hugeLength, 'a'));
    // Each paste holds the text it replaced and its own: two of them fit the bound.
    const std::vector<QString> undone = UndoAll(model);
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0], Text(hugeLength, '9'));
    EXPECT_EQ(undone[1], Text(hugeLength, '8'));
    // and redo brings them back in order.
    EXPECT_TRUE(model.Redo());
    EXPECT_TRUE(model.Redo());
    EXPECT_FALSE(model.Redo());
    EXPECT_EQ(model.Text(), Text(hugeLength, 'a'));
}

TEST(UndoHistory, StaysWithinItsBoundAfterEveryEdit) {
    lineedit::LineEditModel model;
    for (int round = 0; round < 12; ++round) {
        // A huge paste at the end, a few typed characters, a deletion of half the text.
        model.MoveCursor(model.Size(), false);
        model.Insert(Text(hugeLength / 2, static_cast<char>('a' + round)));
        model.MoveCursor(1, false);
        model.Type(QStringLiteral("1"));
        model.Type(QStringLiteral("2"));
        model.Select(0, model.Size() / 2);
        model.RemoveSelection();
        const qsizetype bound = lineedit::LineEditModel::kHistoryFactor * model.Size() +
                                lineedit::LineEditModel::kHistoryExtra;
        SCOPED_TRACE("round " + std::to_string(round));
        // The last record (here the deletion) may exceed the bound alone.
        EXPECT_LE(model.HistoryLength(), bound + model.LastChange().removed.size());
        EXPECT_GE(model.UndoSteps(), 1);
    }
}

TEST(UndoHistory, KeepsTheLatestRecordWhateverItsSize) {
    lineedit::LineEditModel model;
    model.SetText(Text(hugeLength, '7'));
    model.SelectAll();
    model.RemoveSelection();
    EXPECT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), Text(hugeLength, '7'));
}

TEST(UndoHistory, KeepsEverySmallEdit) {
    lineedit::LineEditModel model;
    model.SetText(QStringLiteral("0"));
    for (int i = 0; i < 2000; ++i) {
        model.MoveCursor(i % 2 == 0 ? 0 : model.Size(), false);
        model.Insert(QStringLiteral("12"));
    }
    EXPECT_EQ(UndoAll(model).size(), 2000u);
    EXPECT_EQ(model.Text(), QStringLiteral("0"));
}

TEST(UndoHistory, CountsWhatIsLeftAfterRedoRecordsAreDropped) {
    lineedit::LineEditModel model;
    model.SetText(QString());
    for (const char* text : {"abc", "de", "f"}) {
        model.MoveCursor(model.Size(), false);
        model.Paste(QString::fromLatin1(text));
    }
    EXPECT_EQ(model.HistoryLength(), 6);
    model.Undo();
    model.Undo();
    model.MoveCursor(0, false);
    model.Paste(QStringLiteral("xyzw")); // drops "de" and "f"
    EXPECT_EQ(model.HistoryLength(), 7);
    model.Undo();
    model.Undo();
    model.Paste(QStringLiteral("q")); // drops both
    EXPECT_EQ(model.HistoryLength(), 1);
    EXPECT_EQ(model.Text(), QStringLiteral("q"));
}

} // namespace
