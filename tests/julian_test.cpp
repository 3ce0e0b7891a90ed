// Julian date, sidereal angle and the positive modulus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/astro.hpp"
#include "support.hpp"

namespace skyfix {
namespace {

struct jdcase {
    int mo, day, yr, th, tm, ts, tz, tzm;
    const char *printed;
};

// October 1582 takes the Gregorian correction, 30 September 1582 does
// not; with double intermediates the first would not.  Each printed date
// is worked without the program, in exact arithmetic, by
// tests/derive/report.py --julian; the last two are the worked examples'.
TEST(JulianDate, PrintedAsInTheTable)
{
    const jdcase cases[] = {
        {1, 1, 2000, 12, 0, 0, 0, 0, "2451545.000000"},
        {7, 4, 1976, 21, 30, 15, 6, 0, "2442964.646007"},
        {10, 4, 1582, 12, 0, 0, 0, 0, "2299150.000000"},
        {9, 30, 1582, 12, 0, 0, 0, 0, "2299156.000000"},
        {1, 1, 1, 0, 0, 0, 0, 0, "1721423.500000"},
        {3, 1, 2024, 0, 30, 0, -1, 0, "2460370.479167"},
        {2, 29, 2024, 23, 59, 59, 6, 0, "2460370.749988"},
        {1, 15, 2018, 21, 30, 0, 6, 0, "2458134.645833"},
        {7, 4, 2018, 18, 40, 0, -10, 0, "2458303.861111"},
    };
    for (const jdcase &c : cases) {
        double jd = julian(c.yr, c.mo, c.day, c.th, c.tm, c.ts, c.tz, c.tzm);
        EXPECT_EQ(sixdecimals(jd), c.printed)
            << c.mo << '/' << c.day << '/' << c.yr << " zone " << c.tz;
    }
}

// Zones of hours and minutes: local time plus the zone is UT.  Worked by
// hand from the Julian dates of 0h UT on the first of a month (2451544.5
// for 1 January 2000, 2458849.5 for 1 January 2020, 2459246.5 for
// 1 February 2021, 2460370.5 for 1 March 2024) and the UT of day / 24.
TEST(JulianDate, ZonesWithMinutes)
{
    const jdcase cases[] = {
        // India, 00:00 on 1 January 2020: 18:30 UT on 31 December 2019,
        // 2458849.5 - 5.5/24.
        {1, 1, 2020, 0, 0, 0, -5, -30, "2458849.270833"},
        // Newfoundland, 22:00 on 31 December 2019: 01:30 UT on 1 January,
        // 2458849.5 + 1.5/24.
        {12, 31, 2019, 22, 0, 0, 3, 30, "2458849.562500"},
        // Nepal, 05:00 on 1 March 2024: 23:15 UT on 29 February,
        // 2460370.5 - 0.75/24.
        {3, 1, 2024, 5, 0, 0, -5, -45, "2460370.468750"},
        // The Marquesas, 20:00 on 31 January 2021: 05:30 UT on 1 February,
        // 2459246.5 + 5.5/24.
        {1, 31, 2021, 20, 0, 0, 9, 30, "2459246.729167"},
        // Chatham Islands, 00:00 on 1 January 2000: 11:15 UT on 31 December
        // 1999, 2451544.5 - 12.75/24.
        {1, 1, 2000, 0, 0, 0, -12, -45, "2451543.968750"},
        // Half an hour east, 00:15 on 1 January 2000: 23:45 UT the day
        // before, 2451544.5 - 0.25/24.
        {1, 1, 2000, 0, 15, 0, 0, -30, "2451544.489583"},
    };
    for (const jdcase &c : cases) {
        double jd = julian(c.yr, c.mo, c.day, c.th, c.tm, c.ts, c.tz, c.tzm);
        EXPECT_EQ(sixdecimals(jd), c.printed)
            << c.mo << '/' << c.day << '/' << c.yr << " zone " << c.tz << ':'
            << c.tzm;
    }
}

TEST(JulianDate, DayPastTheMonthContinuesTheCount)
{
    EXPECT_EQ(julian(2023, 2, 31, 10, 0, 0, 6, 0),
              julian(2023, 3, 3, 10, 0, 0, 6, 0));
}

TEST(JulianDate, AintTruncatesTowardZero)
{
    EXPECT_EQ(aint(2.9), 2.0);
    EXPECT_EQ(aint(-2.9), -2.0);
    EXPECT_EQ(aint(2147483647.5), 2147483647.0);
}

// The angles were worked with exact rational arithmetic, rounded as the
// extended format and double round (tests/derive/report.py --sidereal).
TEST(Sidereal, AngleToTheLastDigit)
{
    const struct {
        double jd, greensid;
    } cases[] = {
        {2451545.0, 4.894961212735793},
        {2442964.6460069446, 5.861161261532692},
        {2460370.4791666665, 2.64890217875676},
        {2299150.0, 3.3637771271163714},
        {1721423.5, 1.712640486327776},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sidereal(c.jd), c.greensid) << "jd " << c.jd;
}

TEST(Pfmod, ReducesIntoOneTurn)
{
    const struct {
        double x, y, r;
    } cases[] = {
        {7.5, 2, 1.5},     {-7.5, 2, 0.5},   {-8, 2, 0},
        {7.5, -2, 1.5},    {-7.5, -2, 0.5},  {2.5, 1, 0.5},
        {-2.5, 1, 0.5},    {-0.25, 1, 0.75}, {-1e-20, 1, 1.0},
        {-1, twopi, twopi - 1},   // exact: 1 is a multiple of the ulp
        {2 * twopi, twopi, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pfmod(c.x, c.y), c.r) << c.x << " mod " << c.y;
    EXPECT_FALSE(std::signbit(pfmod(-8, 2)));
}

} // namespace
} // namespace skyfix
