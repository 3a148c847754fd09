#include "conversion/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace conversion {
namespace {

class DecimalSeparatorTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("LC_ALL");
        SetDecimalSeparator('.');
    }
};

TEST_F(DecimalSeparatorTest, IsSetInOnePlace) {
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(DecimalSeparatorTest, FallsBackToAPointWhenTheLocaleCannotBeRead) {
    SetDecimalSeparator(',');
    setenv("LC_ALL", "xx_XX.NO-SUCH-CODESET", 1);
    ReadDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, LeavesTheProcessLocaleAlone) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    setenv("LC_ALL", "C.UTF-8", 1);
    SetDecimalSeparator(',');
    ReadDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

} // namespace
} // namespace conversion
