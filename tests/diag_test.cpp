// The diagnostics: one line each, whatever the command line's text holds.
#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "input/input.hpp"
#include "support.hpp"

namespace skyfix {
namespace {

// Every conversion that a message uses, with ordinary text: the bytes that
// printf would write.
TEST(Diagnostics, MessagesAsPrintfWritesThem)
{
    capture c;
    c.io.prog = "./bin/skyfix";
    EXPECT_EQ(error(c.io, "invalid -%c option %s", 'R', "25h"), 1);
    EXPECT_EQ(error(c.io, "invalid month %ld in -d option", -13L), 1);
    EXPECT_EQ(error(c.io, "invalid day %.*s in -d option", 4, "+099999"), 1);
    EXPECT_EQ(error(c.io, "-a option %s must be between -%d and %d degrees", "90.5",
                    90, 90),
              1);
    EXPECT_EQ(error(c.io, "%s%%, %5d|%-4ld|%03d", "", 42, 7L, 5), 1);
    diag(c.io, "unknown option -- %c", 'x');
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
// with a letter, the rest in hex.  Tab, backslash, blanks and printable
// UTF-8 stay as typed.
TEST(Diagnostics, ControlBytesAreWrittenEscaped)
{
    capture c;
    c.io.prog = "skyfix";
    std::string all;
    for (int b = 1; b < 0x20; b++)
        all += static_cast<char>(b);
    all += "\x7f \\ \xc3\xa9 \xff";
    EXPECT_EQ(error(c.io, "invalid -R option %s", all.c_str()), 1);
    EXPECT_EQ(c.errors(),
              "skyfix: error: invalid -R option "
              "\\x01\\x02\\x03\\x04\\x05\\x06\\a\\b\t\\n\\v\\f\\r\\x0e\\x0f"
              "\\x10\\x11\\x12\\x13\\x14\\x15\\x16\\x17\\x18\\x19\\x1a\\e\\x1c"
              "\\x1d\\x1e\\x1f\\x7f \\ \xc3\xa9 \\xff.\n");
}

// From 0x80 on, the bytes of printable UTF-8 stay as typed; a C1 control
// (U+0080 to U+009F), raw or in UTF-8, and every byte that is not part of
// well-formed UTF-8 are written in hex, one by one, and the next byte is
// looked at afresh.  Worked from the UTF-8 table of RFC 3629 (the
// sequences and their bounds of Unicode's Table 3-7).
TEST(Diagnostics, C1ControlsAndBytesThatAreNotUtf8)
{
    const struct {
        const char *typed, *shown;
    } cases[] = {
        // Printable: the first and last of each length, and neighbours of
        // the gaps.
        {"\xc2\xa0", "\xc2\xa0"},                  // U+00A0, after C1
        {"\xdf\xbf", "\xdf\xbf"},                  // U+07FF
        {"\xe0\xa0\x80", "\xe0\xa0\x80"},          // U+0800
        {"\xed\x9f\xbf", "\xed\x9f\xbf"},          // U+D7FF
        {"\xee\x80\x80", "\xee\x80\x80"},          // U+E000
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},          // U+FFFD
        {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},  // U+10000
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF
        {"\xe2\x82\xac" "5", "\xe2\x82\xac" "5"},  // the euro sign
        // C1: CSI encoded and raw, and the first and last of the block.
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"\x9b" "2J", "\\x9b2J"},
        {"\xc2\x80", "\\xc2\\x80"},
        {"\xc2\x9f", "\\xc2\\x9f"},
        // Not UTF-8: lone continuation bytes, a lead byte without its
        // continuation or cut short, overlong forms, surrogates, past
        // U+10FFFF, bytes that never occur.
        {"\x80\xbf", "\\x80\\xbf"},
        {"\xc3x", "\\xc3x"},
        {"\xc3", "\\xc3"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xf0\x9f\x98", "\\xf0\\x9f\\x98"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xc1\xbf", "\\xc1\\xbf"},
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xed\xbf\xbf", "\\xed\\xbf\\xbf"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        {"\xfe\xff", "\\xfe\\xff"},
        // A bad byte does not take printable text after it along.
        {"\xe2\xc3\xa9", "\\xe2\xc3\xa9"},
        {"\xc2\xc2\xa0", "\\xc2\xc2\xa0"},
    };
    for (const auto &k : cases) {
        capture c;
        c.io.prog = "skyfix";
        EXPECT_EQ(error(c.io, "invalid -R option %s", k.typed), 1);
        EXPECT_EQ(c.errors(), std::string("skyfix: error: invalid -R option ") + k.shown + ".\n")
            << k.shown;
    }

    // %.*s cuts a character at its byte count: the piece left is not UTF-8.
    capture c;
    c.io.prog = "sky\xc2\x85" "fix";
    EXPECT_EQ(error(c.io, "invalid day %.*s in -d option", 2, "1\xc3\xa9"), 1);
    diag(c.io, "unknown option -- %c", '\xc3');
    EXPECT_EQ(c.errors(),
              "sky\\xc2\\x85fix: error: invalid day 1\\xc3 in -d option.\n"
              "sky\\xc2\\x85fix: unknown option -- \\xc3\n");
}

// The invoked name, the letter of %c and the part of %.*s are escaped
// too; the cut of %.*s counts the bytes as typed.
TEST(Diagnostics, EveryPieceFromTheCommandLine)
{
    capture c;
    c.io.prog = "sky\nfix";
    EXPECT_EQ(error(c.io, "invalid day %.*s in -d option", 3, "1\0332x"), 1);
    diag(c.io, "unknown option -- %c", '\x1b');
    EXPECT_EQ(c.errors(),
              "sky\\nfix: error: invalid day 1\\e2 in -d option.\n"
              "sky\\nfix: unknown option -- \\e\n");
    EXPECT_EQ(usage(c.io), 1);
    EXPECT_EQ(c.output(), golden::swap(golden::read("usage.txt"), "Usage: skyfix ",
                                       "Usage: sky\\nfix "));
}

// An argument far longer than the writer's buffer still makes one whole
// line, every byte in its place.
TEST(Diagnostics, LongArgumentsInOneLine)
{
    capture c;
    c.io.prog = "skyfix";
    std::string arg, shown;
    for (int i = 0; i < 3000; i++) {
        arg += i % 7 == 0 ? '\n' : static_cast<char>('a' + i % 26);
        shown += i % 7 == 0 ? std::string("\\n")
                            : std::string(1, static_cast<char>('a' + i % 26));
    }
    EXPECT_EQ(error(c.io, "invalid -t option %s", arg.c_str()), 1);
    EXPECT_EQ(c.errors(), "skyfix: error: invalid -t option " + shown + ".\n");
}

} // namespace
} // namespace skyfix
