// The value box's text direction kept across edits is the one the toolkit reads from the
// whole text (QString::isRightToLeft), after every edit of every kind.
#include "lineedit/TextDirection.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <random>

namespace {

using lineedit::TextDirection;

// Replaces length characters at position and tells the direction of it.
void Edit(QString& text, lineedit::TextDirection& direction, qsizetype position, qsizetype length,
          const QString& inserted) {
    const QString removed = text.mid(position, length);
    text.replace(position, length, inserted);
    direction.Changed(text, position, removed, inserted.size());
}

Qt::LayoutDirection ToolkitDirection(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");
const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
const QString adlam = QString::fromUcs4(U"\U0001E900\U0001E901"); // right to left, beyond 16 bits
const QString rli = QStringLiteral("\u2067"), lri = QStringLiteral("\u2066"),
              fsi = QStringLiteral("\u2068"), pdi = QStringLiteral("\u2069");

TEST(TextDirection, OfAWholeTextIsTheToolkits) {
    const QList<QString> texts = {
        QString(),
        QStringLiteral("36.6"),
        QStringLiteral("abc") + hebrew,
        hebrew + QStringLiteral("abc"),
        QStringLiteral("-12.5 ") + arabic,
        QStringLiteral("1") + adlam,
        rli + QStringLiteral("abc") + pdi + hebrew,
        lri + hebrew + pdi + QStringLiteral("abc"),
        fsi + hebrew + QStringLiteral("12"),
        pdi + pdi + hebrew,
        QStringLiteral("\u6444\u6c0f") + hebrew,
        QString(QChar(0xD83A)) + hebrew, // a lone high surrogate first
    };
    for (const QString& text : texts) {
        lineedit::TextDirection direction;
        direction.Changed(text, 0, QString(), text.size());
        EXPECT_EQ(direction.Direction(), ToolkitDirection(text)) << text.toStdString();
    }
}

// Random edits that insert and remove digits, signs, letters of both directions, isolates and
// halves of surrogate pairs anywhere: after each, the kept direction is the whole text's.
TEST(TextDirection, KeptAcrossEditsIsTheToolkitsAfterEachOne) {
    const QList<QString> pieces = {QStringLiteral("0"),
                                   QStringLiteral("12"),
                                   QStringLiteral("-"),
                                   QStringLiteral("."),
                                   QStringLiteral(" "),
                                   QStringLiteral("a"),
                                   hebrew,
                                   arabic,
                                   adlam,
                                   adlam.left(1),
                                   adlam.mid(1, 1),
                                   rli,
                                   lri,
                                   fsi,
                                   pdi,
                                   QStringLiteral("\u6444")};
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        QString text;
        lineedit::TextDirection direction;
        for (int step = 0; step < 40; ++step) {
            const auto position = static_cast<qsizetype>(random() % (text.size() + 1));
            const auto length = static_cast<qsizetype>(random() % (text.size() - position + 1) % 4);
            QString inserted;
            for (unsigned n = random() % 3; n > 0; --n) {
                inserted += pieces[static_cast<qsizetype>(random() % pieces.size())];
            }
            Edit(text, direction, position, length, inserted);
            ASSERT_EQ(direction.Direction(), ToolkitDirection(text))
                << "round " << round << ", step " << step << ": " << text.toStdString();
        }
    }
}

// Typing behind a deciding character, and typing digits in a text that none decides, leave
// the direction as it was; a letter typed before the deciding one takes over.
TEST(TextDirection, FollowsTypingBeforeAndAfterTheDecidingCharacter) {
    QString text = QString(100000, QLatin1Char('7'));
    lineedit::TextDirection direction;
    direction.Changed(text, 0, QString(), text.size());
    Edit(text, direction, 50000, 0, QStringLiteral("5"));
    EXPECT_EQ(direction.Direction(), Qt::LeftToRight);
    Edit(text, direction, text.size(), 0, hebrew);
    EXPECT_EQ(direction.Direction(), Qt::RightToLeft);
    Edit(text, direction, text.size(), 0, QStringLiteral("abc"));
    EXPECT_EQ(direction.Direction(), Qt::RightToLeft);
    Edit(text, direction, 10, 0, QStringLiteral("x"));
    EXPECT_EQ(direction.Direction(), Qt::LeftToRight);
    Edit(text, direction, 10, 1, QString());
    EXPECT_EQ(direction.Direction(), Qt::RightToLeft);
}

} // namespace
