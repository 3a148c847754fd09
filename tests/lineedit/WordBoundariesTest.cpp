// Word moves and word selection of the edit control against the toolkit's own on the whole
// text (QTextLayout's SkipWords moves, and the word its line edit selects on a double click),
// for a table of texts at every position; the same for every character of the Basic
// Multilingual Plane; words longer than the reach; and, on ten million characters fenced off
// by the processor's memory protection, that they read only the characters near the caret.
#include "lineedit/TextBoundaries.h"
#include "tests/TestNames.h"

#include <QTextLayout>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using lineedit::kWordReach;

// The toolkit's answers on the whole text, rounded to whole characters the way the edit
// control rounds them (outwards: after the character forward, before it backward).
class Toolkit {
public:
    explicit Toolkit(const QString& text) : text_(text), layout_(text) {}

    qsizetype Next(qsizetype pos) {
        return After(layout_.nextCursorPosition(static_cast<int>(pos), QTextLayout::SkipWords));
    }
    qsizetype Previous(qsizetype pos) {
        return Before(
            layout_.previousCursorPosition(static_cast<int>(pos), QTextLayout::SkipWords));
    }
    // As the toolkit's line edit selects a word on a double click at pos.
    lineedit::WordSpan WordAt(qsizetype pos) {
        const int next = static_cast<int>(std::min(pos + 1, text_.size()));
        const int start = layout_.previousCursorPosition(next, QTextLayout::SkipWords);
        int end = layout_.nextCursorPosition(start, QTextLayout::SkipWords);
        while (end > pos && text_[end - 1].isSpace()) {
            --end;
        }
        return {Before(start), After(end)};
    }
    qsizetype After(int pos) {
        return layout_.isValidCursorPosition(pos)
                   ? pos
                   : layout_.nextCursorPosition(pos, QTextLayout::SkipCharacters);
    }
    qsizetype Before(int pos) {
        return layout_.isValidCursorPosition(pos)
                   ? pos
                   : layout_.previousCursorPosition(pos, QTextLayout::SkipCharacters);
    }

private:
    QString text_;
    QTextLayout layout_;
};

struct TextCase {
    const char* what;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

// clang-format off
const TextCase texts[] = {
    {"digits and signs", "-40 +98.6 1e-3 12,5 100% (7)"},
    {"blanks of every kind", "1\t2\u00a03\u20034\u30005  6\u200b7"},
    {"Chinese", "摄氏度 转换为 华氏度。温度：-40"},
    {"Chinese beside digits", "温度37.5度，36度"},
    {"emoji", "a 👍🏽 b 👨‍👩‍👧 c 😀😀 1️⃣"},
    {"flags", "🇩🇪🇫🇷 x 🇯🇵,🇺🇸"},
    {"combining marks", "e\u0301 .\u0301x \u0301y a\u0308\u0301\u0323b -\u20dd"},
    {"right to left", "שלום עולם 12 مرحبا, ١٢٣ \u200f-5"},
    {"punctuation outside ASCII", "x_y a·b ‘q’ «z» a–b ¿c? 1…2"},
    {"lone surrogates", "a\xed\xa0\x80" "b \xed\xb0\x80."},
};
// clang-format on

class WordBoundariesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(WordBoundariesTest, MatchTheToolkitsAtEveryPosition) {
    const QString text = QString::fromUtf8(GetParam().text);
    Toolkit toolkit(text);
    for (qsizetype pos = 0; pos <= text.size(); ++pos) {
        SCOPED_TRACE("at " + std::to_string(pos));
        EXPECT_EQ(lineedit::NextWordPosition(text, pos), toolkit.Next(pos));
        EXPECT_EQ(lineedit::PreviousWordPosition(text, pos), toolkit.Previous(pos));
        const lineedit::WordSpan word = lineedit::WordAt(text, pos);
        const lineedit::WordSpan expected = toolkit.WordAt(pos);
        EXPECT_EQ(word.start, expected.start);
        EXPECT_EQ(word.end, expected.end);
    }
}

TEST_P(WordBoundariesTest, AlwaysMoveFromAPositionBetweenCharacters) {
    const QString text = QString::fromUtf8(GetParam().text);
    Toolkit toolkit(text);
    for (qsizetype pos = 0; pos <= text.size(); pos = toolkit.After(static_cast<int>(pos + 1))) {
        SCOPED_TRACE("at " + std::to_string(pos));
        if (pos < text.size()) {
            EXPECT_GT(lineedit::NextWordPosition(text, pos), pos);
        }
        if (pos > 0) {
            EXPECT_LT(lineedit::PreviousWordPosition(text, pos), pos);
        }
        if (pos == text.size()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, WordBoundariesTest, ::testing::ValuesIn(texts),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             return quindrel::testnames::ProseName(info.param.what);
                         });

// Every character of the Basic Multilingual Plane between two letters, and a sample of the
// others: the control's notion of blanks and punctuation is the toolkit's.
TEST(WordBoundaries, ClassifyEveryCharacterAsTheToolkitDoes) {
    std::vector<char32_t> characters;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        characters.push_back(c);
    }
    for (char32_t c : {0x1F600u, 0x1F1E9u, 0x20000u, 0xE0020u, 0xF0000u, 0x10FFFDu, 0x1D7CEu}) {
        characters.push_back(c);
    }
    int mismatches = 0;
    for (const char32_t c : characters) {
        QString text = QStringLiteral("x");
        text += QString::fromUcs4(&c, 1);
        text += QStringLiteral("x");
        Toolkit toolkit(text);
        for (qsizetype pos = 0; pos <= text.size(); ++pos) {
            if (lineedit::NextWordPosition(text, pos) != toolkit.Next(pos) ||
                lineedit::PreviousWordPosition(text, pos) != toolkit.Previous(pos)) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " at " << pos;
                if (++mismatches > 10) {
                    return;
                }
            }
        }
    }
}

// A run of digits three reaches long between short words: where the toolkit's move goes
// farther than the reach, the control's stops at the reach (on a whole character).
TEST(WordBoundaries, StopAtTheReachInAWordLongerThanIt) {
    const QString text = QStringLiteral("12 ") +
                         QString(3 * lineedit::kWordReach, QLatin1Char('9')) +
                         QStringLiteral("\u0301 -34 5");
    Toolkit toolkit(text);
    const qsizetype runStart = 3;
    const qsizetype runEnd = runStart + 3 * lineedit::kWordReach;
    for (const qsizetype pos :
         {qsizetype{0}, runStart, runStart + 1, runStart + lineedit::kWordReach - 1,
          runStart + lineedit::kWordReach, runEnd - lineedit::kWordReach,
          runEnd - lineedit::kWordReach + 1, runEnd - lineedit::kWordReach - 1, runEnd - 1,
          runEnd + 1, text.size()}) {
        SCOPED_TRACE("at " + std::to_string(pos));
        const qsizetype next = std::min(
            toolkit.Next(pos),
            toolkit.After(static_cast<int>(std::min(pos + lineedit::kWordReach, text.size()))));
        const qsizetype previous = std::max(
            toolkit.Previous(pos),
            toolkit.Before(static_cast<int>(std::max<qsizetype>(0, pos - lineedit::kWordReach))));
        EXPECT_EQ(lineedit::NextWordPosition(text, pos), next);
        EXPECT_EQ(lineedit::PreviousWordPosition(text, pos), previous);
    }
    // A double click in the middle selects a reach on either side.
    const lineedit::WordSpan word = lineedit::WordAt(text, runStart + lineedit::kWordReach + 10);
    EXPECT_EQ(word.start, runStart + 11);
    EXPECT_EQ(word.end, runStart + 2 * lineedit::kWordReach + 10);
    // Near the run's ends it selects to them, as the toolkit does.
    EXPECT_EQ(lineedit::WordAt(text, runStart + 5).start, runStart);
    EXPECT_EQ(lineedit::WordAt(text, runEnd - 5).end, runEnd + 1);
}

// A character of a digit and thousands of combining marks is never split, however far its
// marks reach past where the rules first look.
TEST(CharacterBoundaries, TakeACharacterOfThousandsOfMarksWhole) {
    for (const qsizetype marks : {qsizetype{100}, qsizetype{5000}}) {
        SCOPED_TRACE(std::to_string(marks) + " marks");
        const QString text =
            QStringLiteral("a1") + QString(marks, QChar(0x0301)) + QStringLiteral("x");
        const qsizetype start = 1;
        const qsizetype end = start + 1 + marks;
        EXPECT_EQ(lineedit::NextCharacterPosition(text, start), end);
        EXPECT_EQ(lineedit::PreviousCharacterPosition(text, end), start);
        for (const qsizetype inside : {start + 1, start + marks / 2, end - 1}) {
            EXPECT_EQ(lineedit::CharacterStart(text, inside), start);
            EXPECT_EQ(lineedit::CharacterEnd(text, inside), end);
            EXPECT_EQ(lineedit::NextCharacterPosition(text, inside), end);
            EXPECT_EQ(lineedit::PreviousCharacterPosition(text, inside), start);
        }
        EXPECT_EQ(lineedit::NextCharacterPosition(text, end), end + 1);
        EXPECT_EQ(lineedit::PreviousCharacterPosition(text, start), 0);
    }
}

// Ten million characters in memory of their own, every page of it unreadable but those
// within the reach (and a little more) of the caret: a read of any other character stops
// the test with a message.
class FencedText {
public:
    static constexpr qsizetype size = 10'000'000;
    static constexpr qsizetype margin = 256; // what the rounding to whole characters reads

    FencedText(const QString& pattern, qsizetype around) {
        const qsizetype page = sysconf(_SC_PAGESIZE);
        bytes_ = (size * 2 + page - 1) / page * page;
        base_ = static_cast<char*>(
            mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        auto* chars = reinterpret_cast<QChar*>(base_);
        for (qsizetype i = 0; i < size; ++i) {
            chars[i] = pattern[i % pattern.size()];
        }
        const qsizetype low = (around - lineedit::kWordReach - margin) * 2 / page * page;
        const qsizetype high =
            ((around + lineedit::kWordReach + margin) * 2 + page - 1) / page * page;
        mprotect(base_, low, PROT_NONE);
        mprotect(base_ + high, bytes_ - high, PROT_NONE);
        struct sigaction fault {};
        fault.sa_handler = [](int) {
            static const char message[] = "a word boundary read a character far from the caret\n";
            [[maybe_unused]] auto written = write(2, message, sizeof message - 1);
            _exit(3);
        };
        sigaction(SIGSEGV, &fault, &previous_);
    }
    ~FencedText() {
        sigaction(SIGSEGV, &previous_, nullptr);
        munmap(base_, bytes_);
    }
    FencedText(const FencedText&) = delete;
    FencedText& operator=(const FencedText&) = delete;

    QStringView Text() const { return {reinterpret_cast<const QChar*>(base_), size}; }

private:
    char* base_ = nullptr;
    qsizetype bytes_ = 0;
    struct sigaction previous_ {};
};

TEST(WordBoundaries, ReadOnlyNearTheCaretInTenMillionDigits) {
    const qsizetype caret = FencedText::size / 2 + 3;
    FencedText fenced(QStringLiteral("7"), caret);
    const QStringView text = fenced.Text();
    EXPECT_EQ(lineedit::NextWordPosition(text, caret), caret + lineedit::kWordReach);
    EXPECT_EQ(lineedit::PreviousWordPosition(text, caret), caret - lineedit::kWordReach);
    const lineedit::WordSpan word = lineedit::WordAt(text, caret);
    EXPECT_EQ(word.start, caret + 1 - lineedit::kWordReach);
    EXPECT_EQ(word.end, caret + lineedit::kWordReach);
}

TEST(WordBoundaries, ReadOnlyNearTheCaretInTenMillionCharactersOfNumbers) {
    // "-40.25 98.6 " over and over; the caret before a "9".
    const QString pattern = QStringLiteral("-40.25 98.6 ");
    const qsizetype caret = FencedText::size / 2 / pattern.size() * pattern.size() + 7;
    FencedText fenced(pattern, caret);
    const QStringView text = fenced.Text();
    EXPECT_EQ(lineedit::NextWordPosition(text, caret), caret + 2);
    EXPECT_EQ(lineedit::PreviousWordPosition(text, caret), caret - 3);
    const lineedit::WordSpan word = lineedit::WordAt(text, caret + 1);
    EXPECT_EQ(word.start, caret);
    EXPECT_EQ(word.end, caret + 2);
}

} // namespace
