// Time zones by name: the names taken and refused, what the zones read at
// local times and instants against facts of the database worked by hand,
// and against Python's own reading of the database (tests/derive/tz.py,
// tests/fixtures/zones-named.txt).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "input/zone.hpp"

namespace skyfix {
namespace {

// An instant given as a UT date and time of the Gregorian calendar,
// through the C library's timegm, which knows no zone.
std::int64_t utc(int y, int mo, int d, int h, int mi, int s)
{
    // The struct is zero-filled first, so tm_isdst and the unused fields start at 0. The year and
    // month are stored the way tm counts them, as years since 1900 and months from 0, so
    // 2026-03-29 becomes tm_year 126 and tm_mon 2.
    std::tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // Returns seconds since 1970-01-01 UT. Years before 1970 give negative counts, such as those
    // for the rows of 1000 and 1800.
    return timegm(&t);
}

// Sets an environment variable for one test and puts it back after.
class envvar {
  public:
    // Records whether the variable was set and copies its text into was_ before changing it. The
    // copy is needed because a later setenv may invalidate the pointer that getenv returned.
    envvar(const char *name, const char *value) : name_(name)
    {
        const char *was = std::getenv(name);
        had_ = was != nullptr;
        if (had_)
            was_ = was;
        // A null value means absent, so a test can run with the variable unset.
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
        // tzset makes the C library read TZ again now, so later localtime calls see the new value
        // rather than an earlier one.
        tzset();
    }
    // Restores the earlier state exactly: the saved text if the variable was set, removal if it
    // was not. It then calls tzset again, so the tests that follow read the restored zone.
    ~envvar()
    {
        if (had_)
            setenv(name_, was_.c_str(), 1);
        else
            unsetenv(name_);
        tzset();
    }
    // Not copyable, since two copies would each restore the variable when destroyed.
    envvar(const envvar &) = delete;
    envvar &operator=(const envvar &) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; every test here passes a
    // string literal.
    const char *name_;
    bool had_;
    std::string was_;
};

// Names each zstat, so that EXPECT_STREQ on the names prints readable values such as "unknown"
// against "ok" on a mismatch.
const char *statname(zstat s)
{
    switch (s) {
    case zstat::ok:
        return "ok";
    case zstat::badname:
        return "badname";
    case zstat::unknown:
        return "unknown";
    case zstat::nodata:
        return "nodata";
    case zstat::nonexistent:
        return "nonexistent";
    case zstat::failed:
        return "failed";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// The table sorts refusals two ways. It expects badname where the text itself is out of form, from
// stray spaces and path tricks to a name one past zonenamemax. It expects unknown where the form
// is right but no zone of that name exists, which takes in case variants, a folder and a file that
// holds no zone.
TEST(Zone, NamesTakenAndRefused)
{
    // One character past the limit, so the bound is tested from just above it.
    const std::string longname(zonenamemax + 1, 'A');
    struct row {
        const char *name;
        zstat want;
    };
    // clang-format off
    const row rows[] = {
        {"Europe/Paris", zstat::ok},
        {"UTC", zstat::ok},
        {"America/Argentina/Buenos_Aires", zstat::ok},
        {"Etc/GMT+5", zstat::ok},
        {"Etc/GMT-14", zstat::ok},
        {"America/Port-au-Prince", zstat::ok},
        {"posixrules", zstat::ok},          // a link to a zone
        {"local", zstat::ok},
        // Not the database's form.
        {"", zstat::badname},
        {" Europe/Paris", zstat::badname},
        {"Europe/Paris ", zstat::badname},
        {"Europe/ Paris", zstat::badname},
        {"Europe/Paris\n", zstat::badname},
        {"/usr/share/zoneinfo/UTC", zstat::badname},
        {"/etc/passwd", zstat::badname},
        {"../../../etc/passwd", zstat::badname},
        {"Europe/../Europe/Paris", zstat::badname},
        {"Europe/./Paris", zstat::badname},
        {"Europe/.Paris", zstat::badname},
        {"Europe//Paris", zstat::badname},
        {"Europe/", zstat::badname},
        {"5", zstat::badname},
        {"_UTC", zstat::badname},
        {"+0100", zstat::badname},
        {"GMT0", zstat::ok},
        {"UTC0", zstat::unknown},           // a rule, not a name
        {"CET-1CEST", zstat::unknown},
        {"Europe\\Paris", zstat::badname},
        {"Europe/Paris;ls", zstat::badname},
        {"Europe/Par\xc3\xads", zstat::badname},
        {"right/Europe/Paris", zstat::badname},  // counts leap seconds
        {longname.c_str(), zstat::badname},
        // The database's form, not its names.
        {"europe/paris", zstat::unknown},
        {"EUROPE/PARIS", zstat::unknown},
        {"Europe/Pariss", zstat::unknown},
        {"Mars/Olympus_Mons", zstat::unknown},
        {"Europe", zstat::unknown},         // a folder
        {"Local", zstat::unknown},
        {"leapseconds", zstat::unknown},    // a file, no zone
    };
    // clang-format on
    for (const row &r : rows)
        EXPECT_STREQ(statname(zonecheck(r.name)), statname(r.want))
            << "name \"" << r.name << "\"";
}

// With TZDIR pointed at a missing directory, a real name must give nodata, not unknown. "local"
// stays ok, and a malformed name is still badname, so its form is judged with no database at hand.
TEST(Zone, NoDatabaseIsToldFromAnUnknownName)
{
    envvar dir("TZDIR", "/nonexistent/zoneinfo");
    EXPECT_EQ(zonecheck("Europe/Paris"), zstat::nodata);
    EXPECT_EQ(zonecheck("local"), zstat::ok);
    EXPECT_EQ(zonecheck("Europe/../x"), zstat::badname);
}

// With TZDIR at the America subfolder, names resolve relative to it, so New_York is found and
// Europe/Paris is not.
TEST(Zone, TzdirNamesTheDatabase)
{
    envvar dir("TZDIR", "/usr/share/zoneinfo/America");
    EXPECT_EQ(zonecheck("New_York"), zstat::ok);
    EXPECT_EQ(zonecheck("Europe/Paris"), zstat::unknown);
}

// Local times worked by hand from the zones' rules; each UT is the local
// time plus the zone's offset.
struct localrow {
    const char *zone;
    // The wall-clock fields passed to zonelocal.
    int y, mo, d, h, mi, s;  // local
    zstat st;
    // Seconds west of Greenwich, the negative of the usual UTC offset: Paris in winter, UTC+1, is
    // -3600.
    std::int64_t west;
    const char *abbr;
    // The zone's own daylight flag, which can be set in winter, as the Dublin rows show.
    bool dst;
    // The expected instant, built through utc() and compared with what zonelocal returns.
    int uy, umo, ud, uh, umi, us;  // UT (Gregorian)
};

// Every field is checked on every row, gap rows included, so the table also fixes what a skipped
// local time resolves to: the instant of the jump. Paris at 2:30 on 29 March gives 1:00 UT with
// CEST, and New York at 2:30 on 8 March gives 7:00 UT with EDT.
TEST(Zone, LocalTimesWorkedByHand)
{
    // ok and gap keep the rows short; gap marks local times the clocks skipped.
    constexpr zstat ok = zstat::ok, gap = zstat::nonexistent;
    // clang-format off
    const localrow rows[] = {
        {"Europe/Paris", 2026, 1, 15, 12, 0, 0, ok, -3600, "CET", false, 2026, 1, 15, 11, 0, 0},
        {"Europe/Paris", 2026, 7, 1, 12, 0, 0, ok, -7200, "CEST", true, 2026, 7, 1, 10, 0, 0},
        // Clocks forward at 2:00 to 3:00 on 29 March: 2:30 never shows;
        // the jump is at 1:00 UT.
        {"Europe/Paris", 2026, 3, 29, 1, 59, 59, ok, -3600, "CET", false, 2026, 3, 29, 0, 59, 59},
        {"Europe/Paris", 2026, 3, 29, 2, 0, 0, gap, -7200, "CEST", true, 2026, 3, 29, 1, 0, 0},
        {"Europe/Paris", 2026, 3, 29, 2, 30, 0, gap, -7200, "CEST", true, 2026, 3, 29, 1, 0, 0},
        {"Europe/Paris", 2026, 3, 29, 3, 0, 0, ok, -7200, "CEST", true, 2026, 3, 29, 1, 0, 0},
        // Clocks back at 3:00 to 2:00 on 25 October: 2:00 to 2:59:59 show
        // twice, first on summer time.
        {"Europe/Paris", 2026, 10, 25, 1, 59, 59, ok, -7200, "CEST", true, 2026, 10, 24, 23, 59, 59},
        {"Europe/Paris", 2026, 10, 25, 2, 0, 0, ok, -7200, "CEST", true, 2026, 10, 25, 0, 0, 0},
        {"Europe/Paris", 2026, 10, 25, 2, 30, 0, ok, -7200, "CEST", true, 2026, 10, 25, 0, 30, 0},
        {"Europe/Paris", 2026, 10, 25, 2, 59, 59, ok, -7200, "CEST", true, 2026, 10, 25, 0, 59, 59},
        {"Europe/Paris", 2026, 10, 25, 3, 0, 0, ok, -3600, "CET", false, 2026, 10, 25, 2, 0, 0},
        // Local mean time before the first change, 9 m 21 s east; from
        // 1000 in the Julian calendar (1 March 1200 Julian is 8 March
        // Gregorian) to 3000 on the rules of today.
        {"Europe/Paris", 1800, 1, 1, 12, 0, 0, ok, -561, "LMT", false, 1800, 1, 1, 11, 50, 39},
        {"Europe/Paris", 1200, 3, 1, 12, 0, 0, ok, -561, "LMT", false, 1200, 3, 8, 11, 50, 39},
        {"Europe/Paris", 1000, 1, 1, 0, 0, 0, ok, -561, "LMT", false, 1000, 1, 5, 23, 50, 39},
        {"Europe/Paris", 1582, 10, 15, 12, 0, 0, ok, -561, "LMT", false, 1582, 10, 15, 11, 50, 39},
        {"Europe/Paris", 1582, 9, 30, 12, 0, 0, ok, -561, "LMT", false, 1582, 10, 10, 11, 50, 39},
        {"Europe/Paris", 3000, 7, 1, 12, 0, 0, ok, -7200, "CEST", true, 3000, 7, 1, 10, 0, 0},
        {"Europe/Paris", 3000, 12, 31, 23, 59, 59, ok, -3600, "CET", false, 3000, 12, 31, 22, 59, 59},
        {"Asia/Kolkata", 2026, 6, 1, 12, 0, 0, ok, -19800, "IST", false, 2026, 6, 1, 6, 30, 0},
        {"Asia/Kolkata", 2026, 1, 1, 3, 0, 0, ok, -19800, "IST", false, 2025, 12, 31, 21, 30, 0},
        {"America/New_York", 2026, 1, 15, 12, 0, 0, ok, 18000, "EST", false, 2026, 1, 15, 17, 0, 0},
        {"America/New_York", 2026, 7, 1, 12, 0, 0, ok, 14400, "EDT", true, 2026, 7, 1, 16, 0, 0},
        {"America/New_York", 2026, 3, 8, 2, 30, 0, gap, 14400, "EDT", true, 2026, 3, 8, 7, 0, 0},
        {"America/New_York", 2026, 11, 1, 1, 30, 0, ok, 14400, "EDT", true, 2026, 11, 1, 5, 30, 0},
        {"America/New_York", 2026, 11, 1, 2, 0, 0, ok, 18000, "EST", false, 2026, 11, 1, 7, 0, 0},
        // Half an hour of summer time: +10:30, +11 from 2:00 on the first
        // Sunday of October to 2:00 on the first Sunday of April.
        {"Australia/Lord_Howe", 2026, 6, 4, 2, 15, 0, ok, -37800, "+1030", false, 2026, 6, 3, 15, 45, 0},
        {"Australia/Lord_Howe", 2026, 1, 4, 2, 15, 0, ok, -39600, "+11", true, 2026, 1, 3, 15, 15, 0},
        {"Australia/Lord_Howe", 2026, 4, 5, 1, 45, 0, ok, -39600, "+11", true, 2026, 4, 4, 14, 45, 0},
        {"Australia/Lord_Howe", 2026, 4, 5, 2, 0, 0, ok, -37800, "+1030", false, 2026, 4, 4, 15, 30, 0},
        {"Australia/Lord_Howe", 2026, 10, 4, 2, 15, 0, gap, -39600, "+11", true, 2026, 10, 3, 15, 30, 0},
        {"Asia/Kathmandu", 2026, 1, 1, 12, 0, 0, ok, -20700, "+0545", false, 2026, 1, 1, 6, 15, 0},
        // Ireland's standard time is its summer time, IST; its winter
        // time, GMT, is the flagged one, an hour back.
        {"Europe/Dublin", 2026, 1, 15, 12, 0, 0, ok, 0, "GMT", true, 2026, 1, 15, 12, 0, 0},
        {"Europe/Dublin", 2026, 7, 15, 12, 0, 0, ok, -3600, "IST", false, 2026, 7, 15, 11, 0, 0},
        // Manila kept America's date until 1845: local mean time 15 h 56 m
        // 8 s west, then 8 h 3 m 52 s east.
        {"Asia/Manila", 1800, 1, 1, 12, 0, 0, ok, 57368, "LMT", false, 1800, 1, 2, 3, 56, 8},
        {"Asia/Manila", 1845, 1, 1, 12, 0, 0, ok, -29032, "LMT", false, 1845, 1, 1, 3, 56, 8},
        {"UTC", 2026, 7, 1, 12, 0, 0, ok, 0, "UTC", false, 2026, 7, 1, 12, 0, 0},
        {"UTC", 1000, 1, 1, 0, 0, 0, ok, 0, "UTC", false, 1000, 1, 6, 0, 0, 0},
        // Forward at 2:00 to 3:00 on 8 March 2026, 10:00 UT.
        {"America/Anchorage", 2026, 3, 8, 1, 59, 59, ok, 32400, "AKST", false, 2026, 3, 8, 10, 59, 59},
        {"America/Anchorage", 2026, 3, 8, 2, 30, 0, gap, 28800, "AKDT", true, 2026, 3, 8, 11, 0, 0},
        {"America/Anchorage", 2026, 3, 8, 3, 0, 0, ok, 28800, "AKDT", true, 2026, 3, 8, 11, 0, 0},
        // Samoa crossed the date line: 30 December 2011 never came.
        {"Pacific/Apia", 2011, 12, 30, 12, 0, 0, gap, -50400, "+14", true, 2011, 12, 30, 10, 0, 0},
        // Cuba moves its clocks at midnight: 8 March 2026 begins at 1:00.
        {"America/Havana", 2026, 3, 8, 0, 0, 0, gap, 14400, "CDT", true, 2026, 3, 8, 5, 0, 0},
    };
    // clang-format on
    for (const localrow &r : rows) {
        // z and ut are compared even when the status is nonexistent, since the gap rows hold an
        // offset and an instant too.
        zoneat z;
        std::int64_t ut = 0;
        zstat st = zonelocal(r.zone, r.y, r.mo, r.d, r.h, r.mi, r.s, &z, &ut);
        char at[80];
        // Labels each failure with the zone and the local time asked for.
        std::snprintf(at, sizeof at, "%s %d-%d-%d %d:%02d:%02d", r.zone, r.y,
                      r.mo, r.d, r.h, r.mi, r.s);
        EXPECT_STREQ(statname(st), statname(r.st)) << at;
        EXPECT_EQ(z.west, r.west) << at;
        EXPECT_STREQ(z.abbr, r.abbr) << at;
        EXPECT_EQ(z.dst, r.dst) << at;
        // For Paris on 2026-01-15 at 12:00 with west -3600, 12:00 less one hour gives 11:00 UT.
        EXPECT_EQ(ut, utc(r.uy, r.umo, r.ud, r.uh, r.umi, r.us)) << at;
    }
}

// zoneday gives the UT bounds of one local calendar day, and its length shows the clock changes:
// 23 hours on a spring-forward day, 25 on a fall-back day, and 0 for Apia's 30 December 2011,
// which returns ok though the clocks skipped the whole day.
TEST(Zone, DaysWorkedByHand)
{
    struct row {
        const char *zone;
        int y, mo, d;
        int sy, smo, sd, sh, smi;  // the day's first instant, UT
        int hours;                 // its length
    };
    // clang-format off
    const row rows[] = {
        {"America/Anchorage", 2026, 3, 8, 2026, 3, 8, 9, 0, 23},
        {"America/Anchorage", 2026, 6, 1, 2026, 6, 1, 8, 0, 24},
        {"America/Anchorage", 2026, 11, 1, 2026, 11, 1, 8, 0, 25},
        {"Europe/Paris", 2026, 3, 29, 2026, 3, 28, 23, 0, 23},
        {"Europe/Paris", 2026, 10, 25, 2026, 10, 24, 22, 0, 25},
        {"Asia/Kathmandu", 2026, 1, 1, 2025, 12, 31, 18, 15, 24},
        {"America/Havana", 2026, 3, 8, 2026, 3, 8, 5, 0, 23},
        {"Pacific/Apia", 2011, 12, 30, 2011, 12, 30, 10, 0, 0},
        {"Pacific/Apia", 2011, 12, 29, 2011, 12, 29, 10, 0, 24},
    };
    // clang-format on
    for (const row &r : rows) {
        std::int64_t start = 0, end = 0;
        // ASSERT ends the test at the first day that is refused, since start and end would then be
        // meaningless.
        ASSERT_EQ(zoneday(r.zone, r.y, r.mo, r.d, &start, &end), zstat::ok)
            << r.zone;
        EXPECT_EQ(start, utc(r.sy, r.smo, r.sd, r.sh, r.smi, 0))
            << r.zone << " " << r.y << "-" << r.mo << "-" << r.d;
        // For Paris on 25 October, midnight CEST is 22:00 UT on the 24th and the next midnight,
        // CET, is 23:00 UT on the 25th, so end - start is 25 hours.
        EXPECT_EQ(end - start, r.hours * 3600)
            << r.zone << " " << r.y << "-" << r.mo << "-" << r.d;
    }
}

// zoneut reads the zone at a given UT instant. The rows bracket each change by one second: Paris
// turns from CET at 0:59:59 UT to CEST at 1:00:00 UT on 29 March, and Kathmandu from +0530 to
// +0545 at 18:30 UT on 31 December 1985.
TEST(Zone, InstantsWorkedByHand)
{
    struct row {
        const char *zone;
        int y, mo, d, h, mi, s;  // UT
        std::int64_t west;
        const char *abbr;
    };
    // clang-format off
    const row rows[] = {
        {"Europe/Paris", 2026, 3, 29, 0, 59, 59, -3600, "CET"},
        {"Europe/Paris", 2026, 3, 29, 1, 0, 0, -7200, "CEST"},
        {"Europe/Paris", 2026, 10, 25, 0, 59, 59, -7200, "CEST"},
        {"Europe/Paris", 2026, 10, 25, 1, 0, 0, -3600, "CET"},
        {"Europe/Paris", 1890, 1, 1, 0, 0, 0, -561, "LMT"},
        {"Asia/Kathmandu", 1985, 12, 31, 18, 30, 0, -20700, "+0545"},
        {"Asia/Kathmandu", 1985, 12, 31, 18, 29, 59, -19800, "+0530"},
        {"Europe/Dublin", 2026, 7, 15, 12, 0, 0, -3600, "IST"},
        {"Europe/Dublin", 2026, 1, 15, 12, 0, 0, 0, "GMT"},
    };
    // clang-format on
    for (const row &r : rows) {
        zoneat z;
        // ASSERT stops the test if the lookup fails, so the checks below never read a z that was
        // not filled in.
        ASSERT_EQ(zoneut(r.zone, utc(r.y, r.mo, r.d, r.h, r.mi, r.s), &z),
                  zstat::ok);
        EXPECT_EQ(z.west, r.west) << r.zone << " " << r.y;
        EXPECT_STREQ(z.abbr, r.abbr) << r.zone << " " << r.y;
    }
}

// Year 0 and months 0 and 13 are refused with failed, and the outputs stay as given: ut and start
// still read 0 after the failed calls.
TEST(Zone, DatesOutsideTheCalendarFail)
{
    zoneat z;
    std::int64_t ut = 0, start = 0, end = 0;
    EXPECT_EQ(zonelocal("UTC", 0, 1, 1, 0, 0, 0, &z, &ut), zstat::failed);
    EXPECT_EQ(zonelocal("UTC", 2026, 0, 1, 0, 0, 0, &z, &ut), zstat::failed);
    EXPECT_EQ(zonelocal("UTC", 2026, 13, 1, 0, 0, 0, &z, &ut), zstat::failed);
    EXPECT_EQ(zoneday("UTC", 2026, 13, 1, &start, &end), zstat::failed);
    EXPECT_EQ(ut, 0);
    EXPECT_EQ(start, 0);
    // Far years stay on the zone's rule.
    ASSERT_EQ(zonelocal("Europe/Paris", 5620571, 7, 1, 12, 0, 0, &z, &ut),
              zstat::ok);
    // The abbreviation shows that summer time was chosen, not merely that the call succeeded.
    EXPECT_STREQ(z.abbr, "CEST");
}

// The caller's TZ, set or not, is as it was after every look-up, and the
// C library's functions that read TZ read the caller's zone again.
TEST(Zone, TheCallersZoneIsPutBack)
{
    // One fixed instant, 6:15 UT on 1 January 2026, read in the caller's zone before and after the
    // lookups.
    const std::time_t t = utc(2026, 1, 1, 6, 15, 0);
    // Three caller states: a POSIX rule, a database name with a leading colon, and TZ absent.
    const char *befores[] = {"UTC0", ":America/New_York", nullptr};
    for (const char *before : befores) {
        envvar tz("TZ", before);
        const char *name = before != nullptr ? before : "unset";
        std::tm *lt = std::localtime(&t);
        ASSERT_NE(lt, nullptr);
        // The caller's own offset east of UT, kept to compare after the lookups.
        const long own = lt->tm_gmtoff;
        if (before != nullptr) {
            // With TZ set the offset is known: New York in January is 5 hours behind, -18000, and
            // UTC0 is 0. With TZ unset it depends on the machine, so only the before-and-after
            // match is checked.
            EXPECT_EQ(own, before[0] == ':' ? -5 * 3600 : 0) << name;
        }

        zoneat z;
        std::int64_t ut = 0, start = 0, end = 0;
        // Three lookups in three other zones, each a chance to disturb the caller's zone.
        ASSERT_EQ(zonelocal("Asia/Kathmandu", 2026, 1, 1, 12, 0, 0, &z, &ut),
                  zstat::ok);
        ASSERT_EQ(zoneut("Europe/Paris", ut, &z), zstat::ok);
        ASSERT_EQ(zoneday("Australia/Lord_Howe", 2026, 1, 1, &start, &end),
                  zstat::ok);

        // TZ must read as before: still absent if it was, otherwise the same text.
        const char *after = std::getenv("TZ");
        if (before == nullptr) {
            EXPECT_EQ(after, nullptr);
        } else {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, before);
        }
        // Calls localtime again to show the C library reads the caller's zone, not the last zone
        // looked up.
        lt = std::localtime(&t);
        ASSERT_NE(lt, nullptr);
        EXPECT_EQ(lt->tm_gmtoff, own) << name;
    }
}

// "local" follows TZ. On 1 July 2026 each rule gives its summer reading, so the EST5EDT rule gives
// EDT with west 14400.
TEST(Zone, LocalIsTheComputersZone)
{
    struct row {
        const char *tz;
        std::int64_t west;
        const char *abbr;
    };
    // clang-format off
    const row rows[] = {
        {"UTC0", 0, "UTC"},
        {"EST5EDT,M3.2.0,M11.1.0", 14400, "EDT"},
        {":Asia/Kolkata", -19800, "IST"},
    };
    // clang-format on
    for (const row &r : rows) {
        envvar tz("TZ", r.tz);
        zoneat z;
        std::int64_t ut = 0;
        ASSERT_EQ(zonelocal("local", 2026, 7, 1, 12, 0, 0, &z, &ut), zstat::ok);
        EXPECT_EQ(z.west, r.west) << r.tz;
        EXPECT_STREQ(z.abbr, r.abbr) << r.tz;
        // Local noon plus west gives UT: for EDT, 12:00 plus 14400 s is 16:00 UT.
        EXPECT_EQ(ut, utc(2026, 7, 1, 12, 0, 0) + r.west) << r.tz;
        // A named zone between two local look-ups changes neither.
        ASSERT_EQ(zoneut("Europe/Paris", ut, &z), zstat::ok);
        EXPECT_STREQ(z.abbr, "CEST");
        // Reading "local" again after Paris must still give TZ's zone.
        ASSERT_EQ(zoneut("local", ut, &z), zstat::ok);
        EXPECT_STREQ(z.abbr, r.abbr) << r.tz;
    }
}

// The installed database's version, from its tzdata.zi.
std::string installed()
{
    // Reads the version from a "# version ..." header at the file's start. A missing file, or a
    // file that starts any other way, gives an empty string.
    std::FILE *f = std::fopen("/usr/share/zoneinfo/tzdata.zi", "r");
    if (f == nullptr)
        return "";
    char v[64] = {};
    int n = std::fscanf(f, "# version %63s", v);
    std::fclose(f);
    return n == 1 ? v : "";
}

// Every line of the fixture: Python's zoneinfo, on the same database.
TEST(Zone, AgreesWithPythonsReadingOfTheDatabase)
{
    // The fixture holds three kinds of line: local, at and day. Each line is turned into a text
    // for the C++ result and a text for the expected values, and the two are compared as strings.
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/zones-named.txt", "r");
    ASSERT_NE(f, nullptr);
    char line[512];
    std::string version;
    int rows = 0, bad = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (line[0] == '#')
            continue;
        char kind[8], zone[128], abbr[32], res[16], want[32];
        long long a = 0, b = 0, c = 0;
        int y, mo, d, h, mi, s;
        std::string got, expect;
        char buf[256];
        // A tzdata line names the database version the fixture was made from. On a mismatch the
        // whole test is skipped rather than failed, since another version can read a zone
        // differently.
        if (std::sscanf(line, "tzdata %31s", want) == 1) {
            version = want;
            if (version != installed()) {
                // The file is closed first because GTEST_SKIP returns from the test.
                std::fclose(f);
                GTEST_SKIP()
                    << "the fixture is of tzdata " << version
                    << ", the database installed is of \"" << installed()
                    << "\": write it anew with tests/derive/tz.py";
            }
            continue;
        }
        // Every other line starts with its kind and zone, which the formats below skip with %*s.
        ASSERT_EQ(std::sscanf(line, "%7s %127s", kind, zone), 2) << line;
        if (std::strcmp(kind, "local") == 0) {
            ASSERT_EQ(std::sscanf(line,
                                  "%*s %*s %d-%d-%d %d:%d:%d %15s %lld "
                                  "%31s %lld",
                                  &y, &mo, &d, &h, &mi, &s, res, &a, abbr, &b),
                      10)
                << line;
            // The expected text for a local line: status, west, abbreviation and instant.
            expect = std::string(res) + " " + std::to_string(a) + " " + abbr +
                     " " + std::to_string(b);
            zoneat z;
            std::int64_t ut = 0;
            zstat st = zonelocal(zone, y, mo, d, h, mi, s, &z, &ut);
            // nonexistent is printed as "gap", the fixture's word; every other status uses
            // statname.
            std::snprintf(buf, sizeof buf, "%s %lld %s %lld",
                          st == zstat::nonexistent ? "gap" : statname(st),
                          static_cast<long long>(z.west), z.abbr,
                          static_cast<long long>(ut));
            got = buf;
        } else if (std::strcmp(kind, "at") == 0) {
            ASSERT_EQ(std::sscanf(line, "%*s %*s %lld %lld %31s", &a, &b, abbr),
                      3)
                << line;
            expect = std::to_string(b) + " " + abbr;
            zoneat z;
            zstat st = zoneut(zone, a, &z);
            // On failure the status name takes the abbreviation's place, so a refused lookup still
            // yields a comparable line.
            std::snprintf(buf, sizeof buf, "%lld %s",
                          static_cast<long long>(z.west),
                          st == zstat::ok ? z.abbr : statname(st));
            got = buf;
        } else {
            // Any kind other than local and at must be day; anything else stops the test.
            ASSERT_STREQ(kind, "day") << line;
            ASSERT_EQ(std::sscanf(line, "%*s %*s %d-%d-%d %lld %lld", &y, &mo,
                                  &d, &b, &c),
                      5)
                << line;
            expect = std::to_string(b) + " " + std::to_string(c);
            std::int64_t start = 0, end = 0;
            zstat st = zoneday(zone, y, mo, d, &start, &end);
            std::snprintf(buf, sizeof buf, "%lld %lld",
                          static_cast<long long>(start),
                          static_cast<long long>(end));
            // A refused day prints only its status name.
            got = st == zstat::ok ? buf : statname(st);
        }
        rows++;
        // Every mismatch is counted, but only the first 20 are reported, so one database change
        // does not flood the log.
        if (got != expect && ++bad <= 20)
            ADD_FAILURE() << line << "  got " << got;
    }
    std::fclose(f);
    // Beyond zero mismatches, the fixture must name its version and hold over 1000 lines, so an
    // empty or cut-short file cannot pass.
    EXPECT_EQ(bad, 0) << "of " << rows << " lines";
    EXPECT_FALSE(version.empty()) << "the fixture names no tzdata version";
    EXPECT_GT(rows, 1000);
}

}  // namespace
}  // namespace skyfix
