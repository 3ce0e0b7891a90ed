// The writer against the C library's printf, which it stands in
// for: the same text for the same format and arguments.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "text.hpp"
#include "support.hpp"

namespace skyfix {
namespace {

std::string fixed(double v)
{
    char buf[32];
    std::size_t n = fixed6(v, buf);
    return std::string(buf, n);
}

TEST(Fixed, AsPrintfAtTheEdgesOfRounding)
{
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 2458134.645833333, 2451545.0, 1721423.5,
        // Exact ties at the sixth decimal round half to even.
        0.0078125, 0.0234375, 2458134.0078125, 2458134.6328125, -0.0078125,
        // Just below and above half a millionth, and a carry into the
        // whole part.
        0.0000005, 0.00000049999999999999, 0.0000005000000000001,
        0.9999995, 0.99999949999999, 1.9999995, 9999999.9999995,
        -0.0000001, 1e-20, 5e-324, -5e-324, 2.2250738585072014e-308,
        // Around 2^53 and the top of the short path, 2^63.
        9007199254740991.0, 9007199254740993.0, 9223372036854774784.0,
        -9223372036854774784.0, -98765432.123456789,
    };
    for (double v : cases)
        EXPECT_EQ(fixed(v), sixdecimals(v)) << std::hexfloat << v;
}

TEST(Fixed, AsPrintfAcrossTheExponents)
{
    // Pseudo-random significands at every binary exponent the short path
    // takes, the same on every run.
    std::uint64_t x = 0x9e3779b97f4a7c15u;
    for (int e = -80; e <= 62; e++)
        for (int i = 0; i < 400; i++) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            double v = std::ldexp(static_cast<double>(x >> 11), e - 52);
            if (i % 2 != 0)
                v = -v;
            ASSERT_EQ(fixed(v), sixdecimals(v)) << std::hexfloat << v;
        }
}

// Any count of decimals, 0 to 10, as printf's "%.*f" writes it: ties at
// the last place, carries into the whole part, and pseudo-random values
// at every binary exponent of the short path.
TEST(Fixed, AsPrintfWithAnyCountOfDecimals)
{
    auto printf_ = [](double v, int places) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", places, v);
        return std::string(buf);
    };
    auto mine = [](double v, int places) {
        char buf[48];
        std::size_t n = fixedn(v, places, buf);
        return std::string(buf, n);
    };
    const double edges[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, 0.125, 0.375, 9.99999999995,
                            0.00000000005, 0.000000000050000001, 23.9999999999,
                            359.99999999949, 2458134.645833333, 1e-20, 5e-324};
    for (int places = 0; places <= 10; places++)
        for (double v : edges)
            EXPECT_EQ(mine(v, places), printf_(v, places)) << std::hexfloat << v << " " << places;
    std::uint64_t x = 0x2545f4914f6cdd1du;
    for (int e = -90; e <= 62; e++)
        for (int i = 0; i < 60; i++) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            double v = std::ldexp(static_cast<double>(x >> 11), e - 52);
            if (i % 2 != 0)
                v = -v;
            int places = static_cast<int>(x % 11);
            ASSERT_EQ(mine(v, places), printf_(v, places)) << std::hexfloat << v << " " << places;
        }
}

TEST(Fixed, LeavesTheRestToTheCLibrary)
{
    char buf[32];
    for (double v : {9223372036854775808.0, 1e300, -1e300,
                     std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(fixed6(v, buf), 0u) << v;
}

// What a text writes out, as the output stream receives it.
template <class build>
std::string written(build b)
{
    capture c;
    text t{c.io.out};
    b(t);
    emit(t);
    return c.output();
}

TEST(Text, NumbersAsPrintf)
{
    const long values[] = {0, 5, -5, 9, 10, -10, 99, 123, -42, 2018,
                           5620571, INT_MIN, INT_MAX, LONG_MIN, LONG_MAX};
    for (long v : values)
        for (std::size_t w : {0u, 1u, 2u, 3u, 5u, 21u, 25u}) {
            char want[64];
            std::snprintf(want, sizeof want, "%*ld|%0*ld", static_cast<int>(w),
                          v, static_cast<int>(w), v);
            EXPECT_EQ(written([&](text &t) {
                          num(t, v, w);
                          chr(t, '|');
                          num(t, v, w, '0');
                      }),
                      want)
                << v << " in " << w;
        }
}

// Every number of a contiguous range that takes in the short path's
// bounds (one and two digits, 0 and 100) and the widths around them, as
// "%*ld" and "%0*ld" print it.
TEST(Text, NumbersAsPrintfOverARange)
{
    for (int w = 0; w <= 4; w++)
        for (long v = -1000; v <= 100000; v++)
            for (char fill : {' ', '0'}) {
                char want[32];
                std::snprintf(want, sizeof want, fill == '0' ? "%0*ld" : "%*ld",
                              w, v);
                text t{nullptr};  // never emitted: read from its buffer
                num(t, v, static_cast<std::size_t>(w), fill);
                ASSERT_EQ(std::string(t.buf, t.len), want)
                    << v << " in " << w << " with '" << fill << "'";
            }
}

TEST(Text, WordsAndFixedPointAsPrintf)
{
    EXPECT_EQ(written([](text &t) {
                  lit(t, "skyfix\tVersion ");
                  str(t, "12.7");
                  str(t, "");
                  chr(t, '+');
                  lit(t, "   Julian date: ");
                  fixed(t, 2458134.645833333);
                  chr(t, '\n');
              }),
              "skyfix\tVersion 12.7+   Julian date: 2458134.645833\n");
    // Beyond the short path, the C library's own text, in its place.  The
    // expected text is built by appending: g++ 12 at -O2 and above warns
    // falsely of overlapping copies (-Wrestrict) in "<" + std::string.
    for (double v : {1e300, -std::numeric_limits<double>::infinity()}) {
        std::string want = "<";
        want.append(sixdecimals(v)).append(">");
        EXPECT_EQ(written([v](text &t) {
                      lit(t, "<");
                      fixed(t, v);
                      lit(t, ">");
                  }),
                  want);
    }
}

TEST(Text, LongerThanItsRoomGoesOutWhole)
{
    std::string wide(1000, 'x');
    std::string want = wide + "12" + std::string(500, ' ') + "-7|" +
                       "-" + std::string(499, '0') + "7" + wide;
    EXPECT_EQ(written([&](text &t) {
                  str(t, wide.c_str());
                  num(t, 12);
                  num(t, -7, 502);
                  chr(t, '|');
                  num(t, -7, 501, '0');
                  for (int i = 0; i < 100; i++)
                      lit(t, "xxxxxxxxxx");
              }),
              want);
}

} // namespace
} // namespace skyfix
