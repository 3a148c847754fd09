// A message line as standard error receives it: one line, with the control characters of the
// texts it quotes escaped and everything else byte for byte.
#include "batch/MessageLine.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What WriteMessageLine writes for these parts.
std::string Written(std::initializer_list<std::string_view> parts) {
    const int file = memfd_create("message", 0);
    if (file < 0) {
        ADD_FAILURE() << "memfd_create failed";
        return {};
    }
    batch::WriteMessageLine(file, parts);
    std::string written(lseek(file, 0, SEEK_END), '\0');
    if (pread(file, written.data(), written.size(), 0) != static_cast<ssize_t>(written.size())) {
        ADD_FAILURE() << "pread failed";
    }
    close(file);
    return written;
}

struct EscapeCase {
    const char* what;
    std::string text;
    std::string written;
};

TEST(MessageLine, ControlCharactersAreEscapedAndTheRestIsKept) {
    using namespace std::string_literals;
    const EscapeCase cases[] = {
        {"plain text", "'1.2.3' is not", "'1.2.3' is not\n"},
        {"newline, return, tab", "a\nb\rc\td", "a\\nb\\rc\\td\n"},
        {"a terminal escape", "\x1b]0;title\x07", "\\x1b]0;title\\x07\n"},
        {"NUL and DEL",
         "1\0"
         "2\x7f"s,
         "1\\x002\\x7f\n"},
        {"a C1 control in UTF-8",
         "\xc2\x9b"
         "31m",
         "\\u009b31m\n"},
        {"other UTF-8 is kept",
         "36,6 \xc2\xb0"
         "C \xe6\x91\x84\xe6\xb0\x8f",
         "36,6 \xc2\xb0"
         "C \xe6\x91\x84\xe6\xb0\x8f\n"},
        {"a backslash is kept", "1\\2", "1\\2\n"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Written({c.text}), c.written);
    }
}

TEST(MessageLine, PartsMakeOneLineHoweverLong) {
    // Longer than the writer's own buffer, with a newline to escape at its end.
    const std::string text(100000, 'x');
    EXPECT_EQ(Written({"quindrel-convert: ", text, "\n"}), "quindrel-convert: " + text + "\\n\n");
}

} // namespace
