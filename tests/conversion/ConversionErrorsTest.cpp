#include "conversion/ConversionErrors.h"
#include "messages/ExactMessage.h"

#include <gtest/gtest.h>
#include <string>

namespace conversion {
namespace {

using namespace std::string_literals;

// A text with NUL bytes is quoted whole: the error display reads the whole message, what()
// (a C string) the part before the first NUL. A copy carries the same message.
TEST(EConvertErrorTest, KeepsTheWholeMessageOfATextWithNuls) {
    const std::string text = "12\0 34\0"s;
    const std::string message = "'12\0 34\0' is not a valid floating point value"s;
    const EConvertError error(text);
    EXPECT_EQ(messages::ExceptionMessage(error), message);
    EXPECT_STREQ(error.what(), "'12");
    const EConvertError copy = error;
    EXPECT_EQ(copy.Message(), message);
}

TEST(EConvertErrorTest, WhatIsTheWholeMessageOfATextWithoutNuls) {
    const EConvertError error("1.2.3");
    EXPECT_STREQ(error.what(), "'1.2.3' is not a valid floating point value");
    EXPECT_EQ(messages::ExceptionMessage(error), error.what());
}

} // namespace
} // namespace conversion
