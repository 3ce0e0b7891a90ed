// The report's bytes, its fragments, and the clock step before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "astro/astro.hpp"
#include "astro/recall.hpp"
#include "driver/report.hpp"
#include "driver/run.hpp"
#include "golden.hpp"
#include "input/input.hpp"
#include "support.hpp"
#include "text.hpp"

namespace skyfix {
namespace {

TEST(Report, WorkedExampleOne)
{
    capture c;
    request r;
    r.ra = {5, 35, 17};
    r.dec = {-5, -23, -28};
    r.mo = 1, r.day = 15, r.yr = 2018;
    r.time = {21, 30, 0};
    finish(&r);
    // The default place in radians, worked without the program by
    // tests/derive/report.py --detail.
    EXPECT_EQ(r.observer.lat, 0.7336200622549498);
    EXPECT_EQ(r.observer.lon, 1.5405439530936615);
    EXPECT_EQ(report(c.io, r), 0);
    EXPECT_EQ(c.output(), golden::read("example1.txt"));
    EXPECT_EQ(c.errors(), "");
}

TEST(Report, WorkedExampleTwo)
{
    capture c;
    request r;
    r.ra = {5, 35, 17};
    r.dec = {0, -23, -28};
    r.mo = 7, r.day = 4, r.yr = 2018;
    r.time = {18, 40, 0};
    r.tz = -10, r.label = "   ";
    r.lat = {-33, -52, 0};
    r.lon = {-151, -12, 0};
    finish(&r);
    EXPECT_EQ(report(c.io, r), 0);
    EXPECT_EQ(c.output(), golden::read("example2.txt"));
}

// A moment and site reckoned before are taken again only when every
// field of them is the same: each request of the table differs from the
// one before in one field, or none, and finishes as a request finished
// alone does.
TEST(Report, FinishTakesTheLastMomentOnlyWhenTheSame)
{
    request base;
    base.mo = 1, base.day = 15, base.yr = 2018;
    base.time = {21, 30, 0};
    std::vector<request> table(1, base);
    auto change = [&](auto edit) {
        request r = table.back();
        edit(r);
        table.push_back(r);
    };
    change([](request &) {});
    change([](request &r) { r.yr = 2019; });
    change([](request &r) { r.mo = 2; });
    change([](request &r) { r.day = 16; });
    change([](request &r) { r.time.u = 22; });
    change([](request &r) { r.time.m = 31; });
    change([](request &r) { r.time.s = 1; });
    change([](request &r) { r.tz = 5; });
    change([](request &r) { r.tzm = 30; });
    change([](request &r) { r.tzs = 21; });
    change([](request &r) { r.lat.u = 10; });
    change([](request &r) { r.lat.m = 1; });
    change([](request &r) { r.lat.s = 2; });
    change([](request &r) { r.lon.u = -20; });
    change([](request &r) { r.lon.m = -3; });
    change([](request &r) { r.lon.s = -4; });
    change([](request &) {});
    reckoned last;
    for (const request &k : table) {
        request alone = k, kept = k;
        finish(&alone);
        finish(&kept, &last);
        EXPECT_EQ(kept.jd, alone.jd);
        EXPECT_EQ(kept.observer.lat, alone.observer.lat);
        EXPECT_EQ(kept.observer.lon, alone.observer.lon);
    }
}

// A request from a command line, as a run reads it, with the date and
// time given.
request parse(std::vector<std::string> words)
{
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    capture c;
    request r;
    EXPECT_EQ(initopts(static_cast<int>(words.size()), argv.data(), c.io, &r),
              0);
    finish(&r);
    return r;
}

std::string reported(const request &r)
{
    capture c;
    EXPECT_EQ(report(c.io, r), 0);
    return c.output();
}

// Two requests in one process are independent: each prints the same
// bytes whichever comes first, and the same as when it is alone.
TEST(Report, TwoRequestsInEitherOrder)
{
    request a = parse({"skyfix", "-b", "moon", "-w", "-r", "1013/-5", "-a",
                       "-33o52", "-o", "-151o12", "-z", "-10", "-d",
                       "7/4/2018", "-t", "18:40"});
    request b = parse({"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d",
                       "1/15/2018", "-t", "21:30:00"});
    std::string a1 = reported(a), b1 = reported(b);
    std::string b2 = reported(b), a2 = reported(a);
    EXPECT_EQ(b1, golden::read("example1.txt"));
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_NE(a1, b1);
}

// A frame held from one request to the next (requests from a file) gives
// every request the figures of its own frame, to the last bit: many stars
// at one moment share it, and a change of moment, of latitude or of
// longitude alone, makes it anew (a frame kept past one of them would put
// the later stars wrong, by the Earth's turn or the site's move).
TEST(Report, AHeldFrameGivesTheFiguresOfAFrameOfItsOwn)
{
    const std::vector<std::vector<std::string>> lines = {
        {"-e", "2000", "-R", "18h36m56s", "-D", "38o47'1"},
        {"-e", "2000", "-R", "5h35m17s", "-D", "-5o23'28", "-r", "1013"},
        {"-b", "vega"},
        {"-b", "moon"},
        {"-b", "jupiter", "-t", "8:00:01"},
        {"-b", "jupiter", "-t", "8:00:01", "-a", "42o3"},
        {"-b", "jupiter", "-t", "8:00:01", "-a", "42o3", "-o", "88o17"},
        {"-e", "1950", "-R", "2h31m49s", "-D", "89o15'51", "-t", "8:00:01"},
        {"-R", "5h35m17s", "-D", "-5o23'28"},
        {"-b", "sun", "-w"},
        {"-b", "mars"},
    };
    recall held;
    for (const std::vector<std::string> &line : lines) {
        std::vector<std::string> words = {"skyfix", "-d", "1/15/2018", "-t",
                                          "8:00", "-z", "6"};
        // The line's -t replaces the command line's, as in a file.
        if (std::find(line.begin(), line.end(), "-t") != line.end())
            words.resize(3);
        words.insert(words.end(), line.begin(), line.end());
        if (words.size() == line.size() + 3)
            words.insert(words.end(), {"-z", "6"});
        request r = parse(words);
        answer own, shared;
        ASSERT_EQ(compute(r, &own), fault::none);
        ASSERT_EQ(compute(r, &shared, &held), fault::none);
        EXPECT_EQ(shared.p.ha, own.p.ha) << words[7];
        EXPECT_EQ(shared.p.alt, own.p.alt) << words[7];
        EXPECT_EQ(shared.p.az, own.p.az) << words[7];
        EXPECT_EQ(shared.p.ra, own.p.ra) << words[7];
        EXPECT_EQ(shared.p.dec, own.p.dec) << words[7];
        EXPECT_EQ(shared.day.horizon.n, own.day.horizon.n);
        for (int i = 0; i < own.day.horizon.n; i++)
            EXPECT_EQ(shared.day.horizon.jd[i], own.day.horizon.jd[i]);
    }
}

// A place, or air, that gives no number for an angle of the last line
// ends the run with one line naming the first such angle, and nothing of
// the report is written: no angle is shown as zeros.  The options never
// give such values; the request is set here by hand.
TEST(Report, AnAngleThatIsNoNumberEndsTheRun)
{
    const double nan = std::nan("");
    const struct {
        double lat, lon, phpa;
        const char *err;
    } cases[] = {
        {nan, 1.5, 0, "skyfix: error: cannot compute the altitude.\n"},
        {nan, 1.5, 1013, "skyfix: error: cannot compute the altitude.\n"},
        {0.7, nan, 0, "skyfix: error: cannot compute the hour angle.\n"},
        {0.7, HUGE_VAL, 1013, "skyfix: error: cannot compute the hour angle.\n"},
    };
    for (const auto &k : cases) {
        capture c;
        request r;
        r.ra = {5, 35, 17};
        r.mo = 1, r.day = 15, r.yr = 2018;
        r.time = {0, 0, 0};
        finish(&r);
        r.observer.lat = k.lat, r.observer.lon = k.lon;
        r.observer.phpa = k.phpa;
        EXPECT_EQ(report(c.io, r), 1) << k.err;
        EXPECT_EQ(c.output(), "") << k.err;
        EXPECT_EQ(c.errors(), k.err);
    }
}

// Line n (from 1) of a text, without its line end.
std::string line(const std::string &text, int n)
{
    std::size_t b = 0;
    for (int i = 1; i < n; i++) {
        b = text.find('\n', b);
        if (b == std::string::npos)
            return "<no line " + std::to_string(n) + ">";
        b++;
    }
    return text.substr(b, text.find('\n', b) - b);
}

// The lines of the report that show the triples, whole, written by hand
// from the layout.  The moment is 15 January 2018 in zone 6, at 0:00
// unless given: 6:00 UT, Julian date 2458133.5 + 6/24 (0h UT on the 15th
// is a day before the 2458134.5 of 0h on the 16th, in example 1).
TEST(Report, FieldWidthsAndSignsOfTheTriples)
{
    const struct {
        int t[3], ra[3], dec[3], lat[3], lon[3];
        int n;  // the line shown
        const char *text;
    } cases[] = {
        // 09:05:07 local is 15:05:07 UT: 2458133.5 + 54307 / 86400.
        {{9, 5, 7}, {}, {}, {42, 2, 0}, {88, 16, 0}, 2,
         " Date:  January 15, 2018   Time: 09:05:07 (CST)   Julian date: 2458134.128553"},
        {{}, {}, {}, {42, 2, 0}, {88, 16, 0}, 2,
         " Date:  January 15, 2018   Time: 00:00:00 (CST)   Julian date: 2458133.750000"},
        // The place, without field widths; a triple is south or east when
        // any member is negative, and is then shown negated.
        {{}, {}, {}, {42, 2, 0}, {88, 16, 0}, 3,
         " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude"},
        {{}, {}, {}, {0, -30, 0}, {88, 16, 0}, 3,
         " Place: 0o 30' 0\" south latitude, 88o 16' 0\" west longitude"},
        {{}, {}, {}, {0, 30, 0}, {-151, -12, 0}, 3,
         " Place: 0o 30' 0\" north latitude, 151o 12' 0\" east longitude"},
        {{}, {}, {}, {0, 0, -30}, {0, 0, -30}, 3,
         " Place: 0o 0' 30\" south latitude, 0o 0' 30\" east longitude"},
        {{}, {}, {}, {-90, 0, 0}, {0, -1, 0}, 3,
         " Place: 90o 0' 0\" south latitude, 0o 1' 0\" east longitude"},
        {{}, {}, {}, {0, 0, 0}, {180, 0, 0}, 3,
         " Place: 0o 0' 0\" north latitude, 180o 0' 0\" west longitude"},
        // Right ascension and declination in two-character fields; the
        // declination's sign from the whole value.
        {{}, {5, 35, 17}, {}, {42, 2, 0}, {88, 16, 0}, 4,
         "right ascension =  5h 35m 17s    declination = + 0o  0'  0\""},
        {{}, {}, {0, -23, -28}, {42, 2, 0}, {88, 16, 0}, 4,
         "right ascension =  0h  0m  0s    declination = - 0o 23' 28\""},
        {{}, {}, {38, 47, 1}, {42, 2, 0}, {88, 16, 0}, 4,
         "right ascension =  0h  0m  0s    declination = +38o 47'  1\""},
        {{}, {}, {0, 0, -1}, {42, 2, 0}, {88, 16, 0}, 4,
         "right ascension =  0h  0m  0s    declination = - 0o  0'  1\""},
        {{}, {24, 0, 0}, {-90, 0, 0}, {42, 2, 0}, {88, 16, 0}, 4,
         "right ascension = 24h  0m  0s    declination = -90o  0'  0\""},
    };
    for (const auto &k : cases) {
        capture c;
        request r;
        r.mo = 1, r.day = 15, r.yr = 2018;
        r.time = {k.t[0], k.t[1], k.t[2]};
        r.ra = {k.ra[0], k.ra[1], k.ra[2]};
        r.dec = {k.dec[0], k.dec[1], k.dec[2]};
        r.lat = {k.lat[0], k.lat[1], k.lat[2]};
        r.lon = {k.lon[0], k.lon[1], k.lon[2]};
        finish(&r);
        EXPECT_EQ(report(c.io, r), 0);
        EXPECT_EQ(line(c.output(), k.n), k.text) << "in\n" << c.output();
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
        text t{c.io.out};
        f.show(t, f.v);
        emit(t);
        EXPECT_EQ(c.output(), f.text) << f.v;
    }
}

// The clock step on hand-built readings of the clock: its daylight-saving
// flag alone picks the zone and the label, whatever the date; the date and
// time are taken as they are.
TEST(Clock, DaylightSavingFollowsTheClockOfTheRun)
{
    const struct {
        int mon, mday, hour, isdst;
        int zone;
        const char *label;
    } cases[] = {
        {0, 15, 21, 0, 6, "(CST)"},  // winter, no daylight saving
        {6, 4, 12, 1, 5, "(CDT)"},   // summer, daylight saving
        {6, 4, 12, 0, 6, "(CST)"},   // a summer without it
        {0, 15, 21, 1, 5, "(CDT)"},  // a southern summer: January
    };
    for (const auto &k : cases) {
        std::tm t{};
        t.tm_year = 2018 - 1900;
        t.tm_mon = k.mon;
        t.tm_mday = k.mday;
        t.tm_hour = k.hour;
        t.tm_min = 30;
        t.tm_sec = 5;
        t.tm_isdst = k.isdst;
        capture c;
        request r;
        ASSERT_EQ(setclock(&t, c.io, &r), 0);
        EXPECT_EQ(r.tz, k.zone) << "tm_isdst " << k.isdst;
        EXPECT_STREQ(r.label, k.label) << "tm_isdst " << k.isdst;
        // The date and time wait for the options and the zone in force.
        EXPECT_EQ(r.yr, unset);
        EXPECT_EQ(r.time.u, unset);
    }
}

// After the options, the date and time they left unset are the clock's
// instant in the zone in force: UT less the zone.  The instants are
// counted by hand from 1970 January 1, 0h UT: 2018 January 16 is day
// 17547 (48 years of 365 days and 12 leap days, and 15 days), so 03:30 UT
// then is 17547 * 86400 + 12600 = 1516073400.
TEST(Clock, TheDateAndTimeLeftOutAreNowInTheZone)
{
    const std::time_t now = 1516073400;  // 2018-01-16 03:30:00 UT
    const struct {
        int tz, tzm;
        bool date, time;  // given by the options
        int yr, mo, day, th, tm, ts;
    } cases[] = {
        {6, 0, false, false, 2018, 1, 15, 21, 30, 0},     // CST
        {5, 0, false, false, 2018, 1, 15, 22, 30, 0},     // CDT
        {0, 0, false, false, 2018, 1, 16, 3, 30, 0},      // UT
        {-5, -30, false, false, 2018, 1, 16, 9, 0, 0},    // India
        {3, 30, false, false, 2018, 1, 16, 0, 0, 0},      // Newfoundland
        {4, 0, false, false, 2018, 1, 15, 23, 30, 0},     // across midnight
        {-24, 0, false, false, 2018, 1, 17, 3, 30, 0},    // a day east
        {24, 0, false, false, 2018, 1, 15, 3, 30, 0},     // a day west
        {6, 0, true, false, 1999, 12, 31, 21, 30, 0},     // -d given
        {6, 0, false, true, 2018, 1, 15, 7, 8, 9},        // -t given
        {6, 0, true, true, 1999, 12, 31, 7, 8, 9},        // both given
    };
    for (const auto &k : cases) {
        capture c;
        request r;
        r.tz = k.tz, r.tzm = k.tzm;
        if (k.date)
            r.yr = 1999, r.mo = 12, r.day = 31;
        if (k.time)
            r.time = {7, 8, 9};
        ASSERT_EQ(setnow(now, c.io, &r), 0);
        EXPECT_EQ(r.yr, k.yr) << k.tz << ":" << k.tzm;
        EXPECT_EQ(r.mo, k.mo) << k.tz << ":" << k.tzm;
        EXPECT_EQ(r.day, k.day) << k.tz << ":" << k.tzm;
        EXPECT_EQ(r.time.u, k.th) << k.tz << ":" << k.tzm;
        EXPECT_EQ(r.time.m, k.tm) << k.tz << ":" << k.tzm;
        EXPECT_EQ(r.time.s, k.ts) << k.tz << ":" << k.tzm;
    }
}

// The year bound holds for the date in the zone: the clock in the first
// hour of year 1 (UT) is year 0 six hours west, and in the last hour of
// the last year, the next year a day east; with the date given, the
// clock's date plays no part.  The instants come from timegm.
TEST(Clock, TheDateInTheZoneKeepsTheYearBound)
{
    std::tm first{}, last{};
    first.tm_year = 1 - 1900, first.tm_mon = 0, first.tm_mday = 1;
    first.tm_min = 30;
    last.tm_year = maxyear - 1900, last.tm_mon = 11, last.tm_mday = 31;
    last.tm_hour = 23;
    const std::time_t t1 = timegm(&first), t2 = timegm(&last);

    capture c;
    request r;
    EXPECT_EQ(setnow(t1, c.io, &r), 1);
    r = request{};
    r.tz = -24;
    EXPECT_EQ(setnow(t2, c.io, &r), 1);
    r = request{};
    r.tz = -24;
    r.yr = maxyear, r.mo = 12, r.day = 31;
    EXPECT_EQ(setnow(t2, c.io, &r), 0);
    EXPECT_EQ(r.time.u, 23);
    r = request{};
    r.tz = 24;
    EXPECT_EQ(setnow(t2, c.io, &r), 0);
    EXPECT_EQ(r.yr, maxyear);
    EXPECT_EQ(r.day, 30);
    EXPECT_EQ(c.errors(),
              "skyfix: error: cannot read the local clock: year 0 is out of range.\n"
              "skyfix: error: cannot read the local clock: year 5620572 is out of range.\n");
}

// Two runs in one process: the second, without -z, -a or -o, prints what
// a run of its own prints, whatever the first was asked.
TEST(Run, ASecondRunStartsFromTheDefaults)
{
    // A clock never on daylight saving: the label is "(CST)".
    setenv("TZ", "UTC0", 1);
    tzset();
    auto runwith = [](std::vector<std::string> words, std::string *out) {
        std::vector<char *> argv;
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        capture c;
        int status = run(static_cast<int>(words.size()), argv.data(), c.io);
        *out = c.output();
        return status;
    };
    std::string first, second;
    EXPECT_EQ(runwith({"skyfix", "-z", "-3", "-a", "-10o30", "-o", "-20",
                       "-R", "1h", "-D", "5", "-d", "2/3/2001", "-t", "4:05"},
                      &first),
              0);
    EXPECT_EQ(runwith({"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d",
                       "1/15/2018", "-t", "21:30:00"},
                      &second),
              0);
    EXPECT_EQ(second, golden::read("example1.txt"));
    unsetenv("TZ");
    tzset();
}

TEST(Clock, AnUnreadableClockEndsTheRun)
{
    capture c;
    request r;
    EXPECT_EQ(setclock(nullptr, c.io, &r), 1);
    std::tm far{};
    far.tm_year = maxyear - 1900 + 1;
    far.tm_mon = 0;
    far.tm_mday = 1;
    EXPECT_EQ(setclock(&far, c.io, &r), 1);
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
    std::time_t now = 0;
    const std::tm *t = readclock([](std::time_t *) -> std::time_t {
        return -1;
    }, &now);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(now, -1);
    EXPECT_EQ(t->tm_year + 1900, 1969);
    EXPECT_EQ(t->tm_mon + 1, 12);
    EXPECT_EQ(t->tm_mday, 31);
    EXPECT_EQ(t->tm_hour, 23);
    EXPECT_EQ(t->tm_min, 59);
    EXPECT_EQ(t->tm_sec, 59);

    // errno left set from before the call is no failure either.
    errno = EINTR;
    EXPECT_NE(readclock([](std::time_t *) -> std::time_t { return -1; }, &now),
              nullptr);
    EXPECT_EQ(readclock([](std::time_t *) -> std::time_t {
                  errno = EOVERFLOW;
                  return -1;
              }, &now),
              nullptr);
    unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace skyfix
