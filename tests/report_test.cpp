// The report's bytes, its fragments, and the clock step before it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "astro/astro.hpp"
#include "driver/print.hpp"
#include "driver/report.hpp"
#include "driver/run.hpp"
#include "state.hpp"
#include "support.hpp"

namespace skyfix {
namespace {

// The derived place, as the driver makes it after the options.
void derive()
{
    latitude = toradians(latd, latm, lats);
    longitude = toradians(lond, lonm, lons);
}

TEST(Report, WorkedExampleOne)
{
    capture c;
    resetstate();
    ra_h = 5, ra_m = 35, ra_s = 17;
    dec_d = -5, dec_m = -23, dec_s = -28;
    mo = 1, day = 15, yr = 2018;
    th = 21, tm = 30, ts = 0;
    derive();
    EXPECT_EQ(latitude, 0.7336200622549498);
    EXPECT_EQ(longitude, 1.5405439530936615);
    report();
    EXPECT_EQ(c.output(),
              "skyfix\tVersion 2.0 \n"
              " Date:  January 15, 2018   Time: 21:30:00 (CST)   Julian date: 2458134.645833\n"
              " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
              "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
              "hour angle = 23h 43m 46s    altitude = +42o 25' 53\"   azimuth = 174o 31' 12\"\n");
    EXPECT_EQ(c.errors(), "");
}

TEST(Report, WorkedExampleTwo)
{
    capture c;
    resetstate();
    ra_h = 5, ra_m = 35, ra_s = 17;
    dec_d = 0, dec_m = -23, dec_s = -28;
    mo = 7, day = 4, yr = 2018;
    th = 18, tm = 40, ts = 0;
    tz = -10, tzs = "   ";
    latd = -33, latm = -52, lats = 0;
    lond = -151, lonm = -12, lons = 0;
    derive();
    report();
    EXPECT_EQ(c.output(),
              "skyfix\tVersion 2.0 \n"
              " Date:  July 4, 2018   Time: 18:40:00       Julian date: 2458303.861111\n"
              " Place: 33o 52' 0\" south latitude, 151o 12' 0\" east longitude\n"
              "right ascension =  5h 35m 17s    declination = - 0o 23' 28\"\n"
              "hour angle =  7h 58m 46s    altitude = -24o  2' 53\"   azimuth = 252o  1' 56\"\n");
}

TEST(Report, FieldWidthsAndSignsOfTheTriples)
{
    const struct {
        int t[3], ra[3], dec[3], lat[3], lon[3];
        const char *frag;
    } cases[] = {
        {{9, 5, 7}, {}, {}, {42, 2, 0}, {88, 16, 0}, "   Time: 09:05:07 (CST)"},
        {{}, {5, 35, 17}, {}, {42, 2, 0}, {88, 16, 0}, "right ascension =  5h 35m 17s"},
        {{}, {}, {}, {42, 2, 0}, {88, 16, 0}, " Place: 42o 2' 0\" north"},
        {{}, {}, {}, {0, -30, 0}, {88, 16, 0}, " Place: 0o 30' 0\" south latitude, "},
        {{}, {}, {}, {0, 30, 0}, {-151, -12, 0}, "151o 12' 0\" east longitude"},
        {{}, {}, {0, 0, 0}, {42, 2, 0}, {88, 16, 0}, "declination = + 0o  0'  0\""},
        {{}, {}, {0, -23, -28}, {42, 2, 0}, {88, 16, 0}, "declination = - 0o 23' 28\""},
        {{}, {}, {38, 47, 1}, {42, 2, 0}, {88, 16, 0}, "declination = +38o 47'  1\""},
    };
    for (const auto &k : cases) {
        capture c;
        resetstate();
        mo = 1, day = 15, yr = 2018;
        th = k.t[0], tm = k.t[1], ts = k.t[2];
        ra_h = k.ra[0], ra_m = k.ra[1], ra_s = k.ra[2];
        dec_d = k.dec[0], dec_m = k.dec[1], dec_s = k.dec[2];
        latd = k.lat[0], latm = k.lat[1], lats = k.lat[2];
        lond = k.lon[0], lonm = k.lon[1], lons = k.lon[2];
        derive();
        report();
        EXPECT_NE(c.output().find(k.frag), std::string::npos)
            << "want " << k.frag << "\ngot\n" << c.output();
    }
}

TEST(Report, LastLineFragmentsRoundAndWrap)
{
    const double degree = pi / 180;
    struct frag {
        void (*show)(text &, double);
        double v;
        const char *text;
    };
    const frag cases[] = {
        // Less than half a second below 24h and 360o: shown as zero.
        {showhourangle, twopi * (1 - 0.4 / 86400), "hour angle =  0h  0m  0s"},
        {showhourangle, twopi * (1 - 0.6 / 86400), "hour angle = 23h 59m 59s"},
        {showazimuth, twopi * (1 - 0.4 / 1296000), "   azimuth =   0o  0'  0\""},
        {showazimuth, twopi * (1 - 0.6 / 1296000), "   azimuth = 359o 59' 59\""},
        // Between -0.5" and 0 the sign stays.
        {showaltitude, -0.3 / 3600 * degree, "    altitude = - 0o  0'  0\""},
        {showaltitude, -0.0, "    altitude = + 0o  0'  0\""},
        {showaltitude, halfpi, "    altitude = +90o  0'  0\""},
        {showaltitude, -halfpi, "    altitude = -90o  0'  0\""},
    };
    for (const frag &f : cases) {
        capture c;
        text t;
        f.show(t, f.v);
        emit(t);
        EXPECT_EQ(c.output(), f.text) << f.v;
    }
}

// The clock step with a zone that never observes daylight saving, and one
// that does all year but a few evening hours of 31 December.
TEST(Clock, DaylightSavingFollowsTheClockOfTheRun)
{
    const struct {
        const char *tz;
        int zone;
        const char *label;
    } cases[] = {
        {"UTC0", 6, "(CST)"},
        {"EST5EDT,0/0,J365/25", 5, "(CDT)"},
    };
    for (const auto &k : cases) {
        setenv("TZ", k.tz, 1);
        tzset();
        std::time_t now = std::time(nullptr);
        const std::tm *t = std::localtime(&now);
        ASSERT_NE(t, nullptr);
        if ((k.zone == 5) != (t->tm_isdst > 0))
            GTEST_SKIP() << k.tz << " is off daylight saving just now";
        resetstate();
        ASSERT_EQ(setclock(t), 0);
        EXPECT_EQ(tz, k.zone) << k.tz;
        EXPECT_STREQ(tzs, k.label) << k.tz;
        EXPECT_EQ(yr, t->tm_year + 1900);
        EXPECT_EQ(mo, t->tm_mon + 1);
        EXPECT_EQ(day, t->tm_mday);
        EXPECT_EQ(th, t->tm_hour);
    }
    unsetenv("TZ");
    tzset();
}

TEST(Clock, AnUnreadableClockEndsTheRun)
{
    capture c;
    resetstate();
    Prog = "skyfix";
    EXPECT_EQ(setclock(nullptr), 1);
    std::tm far{};
    far.tm_year = maxyear - 1900 + 1;
    far.tm_mon = 0;
    far.tm_mday = 1;
    EXPECT_EQ(setclock(&far), 1);
    EXPECT_EQ(c.errors(),
              "skyfix: error: cannot read the local clock.\n"
              "skyfix: error: cannot read the local clock: year 5620572 is out of range.\n");
    EXPECT_EQ(c.output(), "");
}

// The clock's error value, -1, is also 23:59:59 on 31 December 1969 UT:
// only errno set by the clock makes it a failure.
TEST(Clock, TheLastSecondOf1969IsNoFailure)
{
    setenv("TZ", "UTC0", 1);
    tzset();
    const std::tm *t = readclock([](std::time_t *) -> std::time_t {
        return -1;
    });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tm_year + 1900, 1969);
    EXPECT_EQ(t->tm_mon + 1, 12);
    EXPECT_EQ(t->tm_mday, 31);
    EXPECT_EQ(t->tm_hour, 23);
    EXPECT_EQ(t->tm_min, 59);
    EXPECT_EQ(t->tm_sec, 59);

    // errno left set from before the call is no failure either.
    errno = EINTR;
    EXPECT_NE(readclock([](std::time_t *) -> std::time_t { return -1; }),
              nullptr);
    EXPECT_EQ(readclock([](std::time_t *) -> std::time_t {
                  errno = EOVERFLOW;
                  return -1;
              }),
              nullptr);
    unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace skyfix
