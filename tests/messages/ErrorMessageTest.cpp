/*
 * Checks, message by message, when ErrorMessageText ends a message with a full stop and when it
 * returns it unchanged.
 */
#include "messages/ErrorMessage.h"
#include "tests/TestNames.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* message;
    const char* shown;
};

class ErrorMessageText : public testing::TestWithParam<Case> {};

TEST_P(ErrorMessageText, AppendsAFullStopOnlyAfterCharactersAboveTheFullStop) {
    EXPECT_EQ(messages::ErrorMessageText(GetParam().message), GetParam().shown);
}

// The last byte decides, compared with "." (0x2E): "0" is 0x30 and gets a stop, "-" is 0x2D and
// does not. The Chinese text ends in the UTF-8 byte 0x97, which counts as above only when bytes
// are compared as unsigned.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorMessageText,
    testing::Values(Case{"", ""},
                    Case{"'1.2.3' is not a valid floating point value",
                         "'1.2.3' is not a valid floating point value."},
                    Case{"Floating point overflow", "Floating point overflow."},
                    Case{"ends in a digit 0", "ends in a digit 0."},
                    Case{"ends in a slash /", "ends in a slash /."}, // "/" is 0x2F
                    Case{"ends in a full stop.", "ends in a full stop."},
                    Case{"ends in a hyphen -", "ends in a hyphen -"},
                    Case{"ends in a bang!", "ends in a bang!"},
                    Case{"ends in a space ", "ends in a space "},
                    Case{"ends in a newline\n", "ends in a newline\n"},
                    Case{"ends in a tab\t", "ends in a tab\t"}, Case{"结束于汉字", "结束于汉字."},
                    Case{"'%s' <b>x</b>", "'%s' <b>x</b>."}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest needs unique names without spaces or punctuation, so the message cannot serve
        // as the name unconverted.
        return quindrel::testnames::ProseName(info.param.message);
    });

} // namespace
