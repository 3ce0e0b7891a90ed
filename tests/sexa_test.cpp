// The sexagesimal readers and the triples made from their values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/input.hpp"

namespace skyfix {
namespace {

// Nine significant digits name one float; "untouched" is the marker that
// the reader left in the output.
constexpr float marker = -12345.0f;

std::string nine(float v)
{
    if (v == marker)
        return "untouched";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

struct readcase {
    const char *text;
    int result;
    const char *output;
};

void check(int (*reader)(const char *, float *), const readcase &k)
{
    float v = marker;
    int r = reader(k.text, &v);
    EXPECT_EQ(r, k.result) << '"' << k.text << '"';
    EXPECT_EQ(nine(v), k.output) << '"' << k.text << '"';
}

TEST(Readers, Hours)
{
    const readcase cases[] = {
        {"12", 0, "12"}, {"12h", 0, "12"},
        {"12h30", 0, "12.5"}, {"12h30m", 0, "12.5"}, {"12.5h", 0, "12.5"},
        {"12.5", 0, "12.5"}, {"00012h000030m", 0, "12.5"},
        {"12h30m15s", 0, "12.5041666"}, {"12h30m15", 0, "12.5041666"},
        {"12h30.5m", 0, "12.5083332"}, {"12h30m15.5s", 0, "12.5043058"},
        {".5h", 0, "0.5"}, {"1.h", 0, "1"}, {"12h.5m", 0, "12.0083332"},
        {"23.99999", 0, "23.9999905"}, {"23h59m59.5s", 0, "23.9998608"},
        // Only the last number may have a fraction.
        {"12.5h30m", -1, "untouched"}, {"12h30.5m15s", -1, "untouched"},
        {"1..5", -1, "untouched"},
        // The first number is always the hours.
        {"30m", -1, "untouched"}, {"12m", -1, "untouched"},
        {"24", -1, "untouched"}, {"23.9999999", -1, "untouched"},
        // Refused after the hours are stored.
        {"12h30s", -1, "12"}, {"12hh", -1, "12"}, {"12h30h", -1, "12"},
        {"12h60m", -1, "12"}, {"12h59.99999999m", -1, "12"},
        {"12h30m60s", -1, "12.5"}, {"12h30m15s0", -1, "12.5041666"},
        {"", -1, "untouched"}, {"h", -1, "untouched"},
        {"12 h", -1, "untouched"}, {"+1", -1, "untouched"},
        {"-1", -1, "untouched"}, {"12:30:15", -1, "untouched"},
        {".", -1, "untouched"}, {"1e5", -1, "untouched"},
    };
    for (const readcase &k : cases)
        check(hms_str2float, k);
}

TEST(Readers, Degrees)
{
    // Digits past the double range are a range error of the conversion.
    // The text must outlive the table that points into it.
    const std::string huge(400, '9');
    const readcase cases[] = {
        {"42o2'", 0, "42.0333328"}, {"+42o2'", 0, "42.0333328"},
        {"-42o2'", 0, "-42.0333328"}, {"-0o30'", 0, "-0.5"},
        {"-0", 0, "-0"}, {"360", 0, "360"}, {"360.00001", 0, "360"},
        {"12o30.5'", 0, "12.5083332"}, {"12o30'15.5\"", 0, "12.5043058"},
        {"359o59'59.4\"", 0, "359.999847"}, {"-0o0'30\"", 0, "-0.00833333377"},
        {"360.0001", -1, "untouched"}, {"361", -1, "untouched"},
        {"12o60'", -1, "12"}, {"-12o30'15\"5", -1, "12.5041666"},
        {"12.5o30'", -1, "untouched"}, {"12h", -1, "untouched"},
        {"12'", -1, "untouched"}, {"-", -1, "untouched"},
        {"+", -1, "untouched"}, {"--5", -1, "untouched"},
        {"-360", 0, "-360"}, {"+.5", 0, "0.5"}, {"-7.", 0, "-7"},
        {"-360.0001", -1, "untouched"}, {"-.", -1, "untouched"},
        {"5.5.", -1, "untouched"}, {"-70.84266x", -1, "untouched"},
        {"+-5", -1, "untouched"}, {huge.c_str(), -1, "untouched"},
    };
    for (const readcase &k : cases)
        check(dms_str2float, k);

    float v;
    ASSERT_EQ(dms_str2float("-0", &v), 0);
    EXPECT_TRUE(std::signbit(v));
}

// A number of a text is the double that strtod reads, rounded to float,
// whether the reader takes it the short way or hands it to strtod: texts
// of up to 15 digits and beyond, with the point anywhere, with a sign or
// none, as degrees and, below 24, as hours.
TEST(Readers, NumbersAsStrtodReadsThem)
{
    std::vector<std::string> texts = {
        "0", "0.", ".0", "1.", ".5", "0.1", "0.3", "359.9", "360",
        "12.345678901234", "12.3456789012345", "12.34567890123456",
        "000000000000001", "0000000000000001", "0.000000000000001",
        "0.0000000000000001", "359.999999999999", "359.9999999999999",
        "33.333333333333333333333",
    };
    // Pseudo-random texts, the same on every run: a whole part up to 359
    // with up to three leading zeros, then up to 18 decimals.
    std::uint64_t x = 88172645463325252u;
    auto next = [&x](std::uint64_t n) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x % n;
    };
    for (int i = 0; i < 20000; i++) {
        std::string t(next(4), '0');
        t += std::to_string(next(360));
        if (next(4) != 0) {
            t += '.';
            for (std::uint64_t d = next(19); d > 0; d--)
                t += static_cast<char>('0' + next(10));
        }
        texts.push_back(t);
    }
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (const std::string &t : texts) {
        float v = marker;
        ASSERT_EQ(dms_str2float(t.c_str(), &v), 0) << t;
        float want = static_cast<float>(std::strtod(t.c_str(), nullptr));
        EXPECT_EQ(bits(v), bits(want)) << t;
        v = marker;
        ASSERT_EQ(dms_str2float(("-" + t).c_str(), &v), 0) << t;
        EXPECT_EQ(bits(v), bits(-want)) << '-' << t;
        v = marker;
        ASSERT_EQ(dms_str2float(("+" + t).c_str(), &v), 0) << t;
        EXPECT_EQ(bits(v), bits(want)) << '+' << t;
        v = marker;
        EXPECT_EQ(hms_str2float(t.c_str(), &v), want < 24 ? 0 : -1) << t;
        EXPECT_EQ(bits(v), bits(want < 24 ? want : marker)) << t;
    }
}

TEST(Triples, RoundedToTheSecondWithTheSignOnEveryMember)
{
    const struct {
        float v;
        std::int32_t u, m, s;
    } cases[] = {
        {12.5041666f, 12, 30, 15},
        {1.99999988f, 2, 0, 0},
        {23.9999905f, 24, 0, 0},
        {23.9998608f, 24, 0, 0},
        {23.9998341f, 23, 59, 59},
        {359.999847f, 360, 0, 0},
        {360.0f, 360, 0, 0},
        {0.5f, 0, 30, 0},
        {-0.5f, 0, -30, 0},
        {-0.25f, 0, -15, 0},
        {-0.00833333377f, 0, 0, -30},
        {-42.0333328f, -42, -2, 0},
        {0.0f, 0, 0, 0},
        {-0.0f, 0, 0, 0},
        {-1.00000001e-10f, 0, 0, 0},
        {0.0625f, 0, 3, 45},
        // Exactly k/16 after the half second: the extended format gives
        // 44 and 29 where double precision would give 45 and 30.
        {0.06236111f, 0, 3, 44},
        {0.312361121f, 0, 18, 44},
        {12.1248608f, 12, 7, 29},
    };
    for (const auto &k : cases) {
        std::int32_t u = 99, m = 99, s = 99;
        float_to_3_longs(k.v, &u, &m, &s);
        EXPECT_EQ(u, k.u) << nine(k.v);
        EXPECT_EQ(m, k.m) << nine(k.v);
        EXPECT_EQ(s, k.s) << nine(k.v);
    }
}

// The triples that the texts of the readers give, end to end.
TEST(Triples, FromTheReadersTexts)
{
    const struct {
        const char *text;
        std::int32_t u, m, s;
    } cases[] = {
        {"0h3m44.5s", 0, 3, 44},
        {"0h18m44.5s", 0, 18, 44},
        {"12h7m29.5s", 12, 7, 29},
        {"23h59m59.4s", 23, 59, 59},
        {"23h59m59.5s", 24, 0, 0},
    };
    for (const auto &k : cases) {
        float v;
        ASSERT_EQ(hms_str2float(k.text, &v), 0) << k.text;
        std::int32_t u, m, s;
        float_to_3_longs(v, &u, &m, &s);
        EXPECT_EQ(u, k.u) << k.text;
        EXPECT_EQ(m, k.m) << k.text;
        EXPECT_EQ(s, k.s) << k.text;
    }
}

} // namespace
} // namespace skyfix
