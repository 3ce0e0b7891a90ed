// The diagnostics: one line each, whatever the command line's text holds.
#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "input/input.hpp"
#include "state.hpp"
#include "support.hpp"

namespace skyfix {
namespace {

// Every conversion that a message uses, with ordinary text: the bytes that
// printf would write.
TEST(Diagnostics, MessagesAsPrintfWritesThem)
{
    capture c;
    Prog = "./bin/skyfix";
    EXPECT_EQ(error("invalid -%c option %s", 'R', "25h"), 1);
    EXPECT_EQ(error("invalid month %ld in -d option", -13L), 1);
    EXPECT_EQ(error("invalid day %.*s in -d option", 4, "+099999"), 1);
    EXPECT_EQ(error("-a option %s must be between -%d and %d degrees", "90.5",
                    90, 90),
              1);
    EXPECT_EQ(error("%s%%, %5d|%-4ld|%03d", "", 42, 7L, 5), 1);
    diag("unknown option -- %c", 'x');
    EXPECT_EQ(c.errors(),
              "./bin/skyfix: error: invalid -R option 25h.\n"
              "./bin/skyfix: error: invalid month -13 in -d option.\n"
              "./bin/skyfix: error: invalid day +099 in -d option.\n"
              "./bin/skyfix: error: -a option 90.5 must be between -90 and 90 degrees.\n"
              "./bin/skyfix: error: %,    42|7   |005.\n"
              "./bin/skyfix: unknown option -- x\n");
    EXPECT_EQ(c.output(), "");
}

// Each control byte has its escape, worked from the C escapes: the seven
// with a letter, the rest in hex.  Tab, backslash, blanks and bytes of
// 0x80 and above stay as typed.
TEST(Diagnostics, ControlBytesAreWrittenEscaped)
{
    capture c;
    Prog = "skyfix";
    std::string all;
    for (int b = 1; b < 0x20; b++)
        all += static_cast<char>(b);
    all += "\x7f \\ \xc3\xa9 \xff";
    EXPECT_EQ(error("invalid -R option %s", all.c_str()), 1);
    EXPECT_EQ(c.errors(),
              "skyfix: error: invalid -R option "
              "\\x01\\x02\\x03\\x04\\x05\\x06\\a\\b\t\\n\\v\\f\\r\\x0e\\x0f"
              "\\x10\\x11\\x12\\x13\\x14\\x15\\x16\\x17\\x18\\x19\\x1a\\e\\x1c"
              "\\x1d\\x1e\\x1f\\x7f \\ \xc3\xa9 \xff.\n");
}

// The invoked name, the letter of %c and the part of %.*s are escaped
// too; the cut of %.*s counts the bytes as typed.
TEST(Diagnostics, EveryPieceFromTheCommandLine)
{
    capture c;
    Prog = "sky\nfix";
    EXPECT_EQ(error("invalid day %.*s in -d option", 3, "1\0332x"), 1);
    diag("unknown option -- %c", '\x1b');
    EXPECT_EQ(c.errors(),
              "sky\\nfix: error: invalid day 1\\e2 in -d option.\n"
              "sky\\nfix: unknown option -- \\e\n");
    EXPECT_EQ(usage(), 1);
    EXPECT_EQ(c.output(), golden::swap(golden::read("usage.txt"), "Usage: skyfix ",
                                       "Usage: sky\\nfix "));
}

// An argument far longer than the writer's buffer still makes one whole
// line, every byte in its place.
TEST(Diagnostics, LongArgumentsInOneLine)
{
    capture c;
    Prog = "skyfix";
    std::string arg, shown;
    for (int i = 0; i < 3000; i++) {
        arg += i % 7 == 0 ? '\n' : static_cast<char>('a' + i % 26);
        shown += i % 7 == 0 ? std::string("\\n")
                            : std::string(1, static_cast<char>('a' + i % 26));
    }
    EXPECT_EQ(error("invalid -t option %s", arg.c_str()), 1);
    EXPECT_EQ(c.errors(), "skyfix: error: invalid -t option " + shown + ".\n");
}

} // namespace
} // namespace skyfix
