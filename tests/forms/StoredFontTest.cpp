#include "forms/StoredValues.h"
#include "tests/TestNames.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

struct FontCase {
    const char* name;
    int height;
    int textHeight; // the measured text height (line height) in pixels
};

class StoredFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(StoredFontTest, MapsToTheInstalledFontWithItsTextHeight) {
    const FontCase c = GetParam();
    const QFont font = forms::StoredFont(QString::fromUtf8(c.name), c.height);
    // QFontInfo describes the font actually matched, while QFont::family() would only repeat the
    // requested name.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(QFontMetrics(font).height(), c.textHeight);
    // Latin and Chinese glyphs come from the font itself.
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x6444))); // 摄
    EXPECT_TRUE(QFontMetrics(font).inFont(QLatin1Char('0')));
}

// Equal heights give equal line heights under either name. The last height comes from 11 x 144 /
// 96 = 16.5, rounded to 17.
INSTANTIATE_TEST_SUITE_P(Heights, StoredFontTest,
                         ::testing::Values(FontCase{"MS Sans Serif", -11, 13},
                                           FontCase{"Tahoma", -11, 13},
                                           // 8 points at 144 dpi: -11 x 144 / 96, rounded
                                           FontCase{"MS Sans Serif", -17, 20}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             // One font name occurs with two heights, so the height is needed to
                             // keep the test names distinct.
                             return quindrel::testnames::ProseName(info.param.name) + "_height_" +
                                    quindrel::testnames::TextName(
                                        std::to_string(info.param.height));
                         });

} // namespace
