// The edit model's invariants hold after every change in the checked builds: a model whose
// state a test has broken stops at its next change, with a line naming what it breaks.
#include "lineedit/LineEditModel.h"
#include "tests/TestNames.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

#ifdef QUINDREL_CHECK_PRECONDITIONS
// A model whose caret and anchor a test sets where the model itself never puts them.
class BrokenModel : public lineedit::LineEditModel {
public:
    BrokenModel(const QString& text, qsizetype cursor, qsizetype anchor) {
        SetText(text);
        cursor_ = cursor;
        anchor_ = anchor;
    }
};

struct BrokenState {
    const char* what;
    QString text;
    qsizetype cursor;
    qsizetype anchor;
    std::function<void(lineedit::LineEditModel&)> change; // the next change
    const char* invariant; // as the line that stops the process names it
};

void PrintTo(const BrokenState& c, std::ostream* os) {
    *os << c.what;
}

class LineEditModelInvariant : public ::testing::TestWithParam<BrokenState> {};

TEST_P(LineEditModelInvariant, ABrokenStateStopsTheProcessAtTheNextChange) {
    const BrokenState& c = GetParam();
    EXPECT_DEATH(
        {
            BrokenModel model(c.text, c.cursor, c.anchor);
            c.change(model);
        },
        std::string("^lineedit: the edit model is broken: ") + c.invariant + "\n$");
}

const BrokenState brokenStates[] = {
    {"a caret past the end", QStringLiteral("12"), 5, 5,
     [](lineedit::LineEditModel& m) { m.Deselect(); }, "the caret is outside the text"},
    {"a caret before the start", QStringLiteral("12"), -1, 0,
     [](lineedit::LineEditModel& m) { m.Deselect(); }, "the caret is outside the text"},
    {"an anchor past the end", QStringLiteral("12"), 1, 7,
     [](lineedit::LineEditModel& m) { m.MoveCursor(0, true); },
     "the selection reaches outside the text"},
};

INSTANTIATE_TEST_SUITE_P(States, LineEditModelInvariant, ::testing::ValuesIn(brokenStates),
                         [](const ::testing::TestParamInfo<BrokenState>& info) {
                             return quindrel::testnames::ProseName(info.param.what);
                         });
#endif

} // namespace
