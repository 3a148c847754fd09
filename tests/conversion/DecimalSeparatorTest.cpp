/*
 * Checks that numbers are read and written with the separator passed in, and that looking up the
 * user's separator leaves the process locale unchanged.
 */
#include "conversion/DecimalSeparator.h"
#include "SameBits.h"
#include "conversion/ConversionErrors.h"
#include "conversion/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace conversion {
namespace {

class DecimalSeparatorTest : public ::testing::Test {
protected:
    // Runs even after a failed test, so an LC_ALL set by one test does not reach the next.
    void TearDown() override { unsetenv("LC_ALL"); }
};

// One separator serves both number text operations: parsing and formatting follow the one
// they are given.
TEST_F(DecimalSeparatorTest, ParsingAndFormattingFollowTheSeparatorGiven) {
    EXPECT_TRUE(
        SameBits(ToExtended(NumberFromText("36,6", ',')), ToExtended(NumberFromText("36.6", '.'))));
    EXPECT_THROW(NumberFromText("36.6", ','), EConvertError);
    EXPECT_EQ(NumberToText(ExtendedValue::FromDouble(97.88), ','), "97,88");
    EXPECT_THROW(NumberFromText("36,6", '.'), EConvertError);
    EXPECT_EQ(NumberToText(ExtendedValue::FromDouble(97.88), '.'), "97.88");
}

TEST_F(DecimalSeparatorTest, FallsBackToAPointWhenTheLocaleCannotBeRead) {
    // LC_ALL overrides LC_NUMERIC and LANG, so the machine's own settings cannot supply a readable
    // locale here.
    setenv("LC_ALL", "xx_XX.NO-SUCH-CODESET", 1);
    EXPECT_EQ(DecimalSeparatorOfUserLocale(), '.');
}

TEST_F(DecimalSeparatorTest, LeavesTheProcessLocaleAlone) {
    // A null locale only queries; the name is copied because a later setlocale call may overwrite
    // the returned string.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(DecimalSeparatorOfUserLocale(), '.');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

} // namespace
} // namespace conversion
