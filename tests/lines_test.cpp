// Requests from a file: the shell's word splitting, and the line reader's
// bounds and refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input/lines.hpp"

namespace skyfix {
namespace {

struct splitcase {
    const char *line;
    splitstat stat;
    std::vector<std::string> words;  // when ok
};

// Each expectation is what sh (dash, POSIX mode) makes of the line as a
// command's words, by `printf '<%s>\n' LINE`, but where the rules here
// depart from it on purpose: no expansion, no comment after the first
// word, and a backslash at the line's end refused.
// clang-format off
const splitcase splits[] = {
    // Blanks part the words; spaces and tabs alike, any number of them.
    {"-R 5h -D 5", splitstat::ok, {"-R", "5h", "-D", "5"}},
    {"  \t-R\t\t5h  ", splitstat::ok, {"-R", "5h"}},
    {"", splitstat::ok, {}},
    {" \t ", splitstat::ok, {}},
    // A comment is a line whose first character after its blanks is #;
    // a # anywhere else is an ordinary character.
    {"# -R 5h", splitstat::ok, {}},
    {"   #-R 5h", splitstat::ok, {}},
    {"-b M31 # Andromeda", splitstat::ok, {"-b", "M31", "#", "Andromeda"}},
    {"-b a#b", splitstat::ok, {"-b", "a#b"}},
    // Single quotes: every character as it is, the backslash too.
    {"-D '-5o23'\\''28'", splitstat::ok, {"-D", "-5o23'28"}},
    {"-b 'al Tau'", splitstat::ok, {"-b", "al Tau"}},
    {"'a\\b\"c'", splitstat::ok, {"a\\b\"c"}},
    {"'a\tb'", splitstat::ok, {"a\tb"}},
    // Double quotes: a backslash takes $ ` " \ after it, and stands as
    // itself before anything else.
    {"-D \"-5o23'28\\\"\"", splitstat::ok, {"-D", "-5o23'28\""}},
    {"\"a\\$b\\`c\\\\d\\ne\"", splitstat::ok, {"a$b`c\\d\\ne"}},
    {"\"a 'b' c\"", splitstat::ok, {"a 'b' c"}},
    // Outside quotes a backslash takes any character after it.
    {"-D -5o23\\'28\\\"", splitstat::ok, {"-D", "-5o23'28\""}},
    {"a\\ b c", splitstat::ok, {"a b", "c"}},
    {"\\#x", splitstat::ok, {"#x"}},
    {"a\\\\b", splitstat::ok, {"a\\b"}},
    // Quotes join the parts of one word; an empty pair is an empty word.
    {"a'b'\"c\"d", splitstat::ok, {"abcd"}},
    {"-b ''", splitstat::ok, {"-b", ""}},
    {"'' \"\" x", splitstat::ok, {"", "", "x"}},
    {"x''", splitstat::ok, {"x"}},
    // No expansion: these stand as typed.
    {"$HOME ~ * `ls` $(ls)", splitstat::ok, {"$HOME", "~", "*", "`ls`", "$(ls)"}},
    // A quote left open, or a backslash with nothing to escape, is the
    // line's fault.
    {"-R '5h", splitstat::quote, {}},
    {"-R \"5h", splitstat::quote, {}},
    {"-R \"5h\\\"", splitstat::quote, {}},
    {"'", splitstat::quote, {}},
    {"-R 5h\\", splitstat::backslash, {}},
    {"\\", splitstat::backslash, {}},
};
// clang-format on

TEST(Lines, WordsAsTheShellSplitsThem)
{
    for (const splitcase &c : splits) {
        std::string s = c.line;
        char *words[wordsmax];
        int n = -1;
        EXPECT_EQ(splitwords(s.data(), words, &n), c.stat) << c.line;
        if (c.stat != splitstat::ok)
            continue;
        std::vector<std::string> got(words, words + n);
        EXPECT_EQ(got, c.words) << c.line;
    }
}

// 64 words are taken, the 65th refuses the line; one-letter words packed
// as tightly as they go.
TEST(Lines, AtMostSixtyFourWords)
{
    std::string line;
    for (int i = 0; i < 64; i++)
        line += "w ";
    std::string s = line;
    char *words[wordsmax];
    int n = 0;
    EXPECT_EQ(splitwords(s.data(), words, &n), splitstat::ok);
    EXPECT_EQ(n, 64);
    EXPECT_EQ(std::string(words[63]), "w");
    s = line + "w";
    EXPECT_EQ(splitwords(s.data(), words, &n), splitstat::toomany);
}

// The lines of a text through the reader: what each call found, and the
// line's text when it was taken.
std::vector<std::string> readall(const std::string &text)
{
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    if (text.empty())
        f = std::fopen("/dev/null", "r");
    std::vector<std::string> got;
    linereader lr(f);
    for (;;) {
        linestat s = nextline(&lr);
        if (s == linestat::end)
            break;
        std::string what = std::to_string(lr.number) + ":";
        switch (s) {
        case linestat::ok:
            what += std::string(lr.line, lr.size);
            break;
        case linestat::toolong:
            what += "<long>";
            break;
        case linestat::nul:
            what += "<nul>";
            break;
        case linestat::notutf8:
            what += "<utf8>";
            break;
        default:
            what += "<failed>";
            got.push_back(what);
            std::fclose(f);
            return got;
        }
        got.push_back(what);
    }
    std::fclose(f);
    return got;
}

// A line of linemax bytes is taken, one byte more is refused and skipped
// to its end, and the lines after either are read as they are; a line of
// a megabyte too.  The carriage return of CR LF is part of the line end
// (so a line of linemax bytes and CR LF is taken), and only there.
TEST(Lines, LongLinesAreRefusedAndSkipped)
{
    std::string full(linemax, 'a'), over(linemax + 1, 'b'),
        mega(1 << 20, 'c');
    EXPECT_EQ(readall(full + "\n" + over + "\nx\n" + mega + "\ny\n" + full +
                      "\r\n" + over + "\r\nz"),
              (std::vector<std::string>{"1:" + full, "2:<long>", "3:x",
                                        "4:<long>", "5:y", "6:" + full,
                                        "7:<long>", "8:z"}));
    EXPECT_EQ(readall("a\r\nb\rc\r\r\n\r\n"),
              (std::vector<std::string>{"1:a", "2:b\rc\r", "3:"}));
    EXPECT_EQ(readall(""), std::vector<std::string>{});
    EXPECT_EQ(readall("\n\n"), (std::vector<std::string>{"1:", "2:"}));
    EXPECT_EQ(readall(over), std::vector<std::string>{"1:<long>"});
}

// A NUL byte, or bytes that are not UTF-8, refuse their line alone.  The
// UTF-8 cases are worked from Unicode's Table 3-7.
TEST(Lines, NulAndBytesNotUtf8RefuseTheirLine)
{
    EXPECT_EQ(readall(std::string("a\nb\0c\nd\n", 8)),
              (std::vector<std::string>{"1:a", "2:<nul>", "3:d"}));
    // A NUL anywhere, the last line's without its line feed too; and the
    // line after one read whole, whatever the line before left.
    using namespace std::string_literals;
    const std::string full(linemax, 'a'), over(linemax + 1, 'b');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } nuls[] = {
        {"\0\n"s, {"1:<nul>"}},
        {"ab\0"s, {"1:<nul>"}},
        {"ab\0cd"s, {"1:<nul>"}},
        {"abcdef\0gh\nab"s, {"1:<nul>", "2:ab"}},
        {"abcdef\0gh\nab\r"s, {"1:<nul>", "2:ab"}},
        {"a\0"s + full.substr(2) + "\r\nb\n", {"1:<nul>", "2:b"}},
        {"a\0"s + full.substr(1) + "\nb", {"1:<long>", "2:b"}},
        {"a\0"s + full.substr(1), {"1:<long>"}},
        {"a\0"s + full.substr(2), {"1:<nul>"}},
        {over + "\nab", {"1:<long>", "2:ab"}},
        {full + "\r", {"1:" + full}},
    };
    for (const auto &k : nuls)
        EXPECT_EQ(readall(k.text), k.lines) << k.text.size();
    struct {
        const char *bytes;
        bool ok;
    } const utf[] = {
        {"\xc3\xa9", true},          {"\xe2\x82\xac", true},
        {"\xf0\x9f\x8c\x99", true},  {"\xf4\x8f\xbf\xbf", true},
        {"\xed\x9f\xbf", true},      {"\xff", false},
        {"\x80", false},             {"\xc0\xaf", false},
        {"\xc1\xbf", false},         {"\xe0\x9f\xbf", false},
        {"\xed\xa0\x80", false},     {"\xf0\x8f\xbf\xbf", false},
        {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false},
        {"\xc3", false},             {"\xe2\x82", false},
        {"\xc3\x28", false},         {"\xe2\x28\xac", false},
    };
    for (const auto &u : utf) {
        std::string text = std::string("x") + u.bytes + "x\nnext\n";
        std::string want = u.ok ? std::string("1:x") + u.bytes + "x" : "1:<utf8>";
        EXPECT_EQ(readall(text), (std::vector<std::string>{want, "2:next"}))
            << u.bytes;
    }
}

}  // namespace
}  // namespace skyfix
