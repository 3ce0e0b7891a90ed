// One run of skyfix: defaults, the clock, the options, the report.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "astro/astro.hpp"
#include "defaults.hpp"
#include "driver/report.hpp"
#include "driver/run.hpp"
#include "input/input.hpp"
#include "state.hpp"

namespace skyfix {

// A clock outside the years that the computation can take is as useless
// as none; when only its time of day is taken, its year does not matter.
static int clockyear(const std::tm *t, bool date = true)
{
    if (t == nullptr)
        return error("cannot read the local clock");
    if (date && (t->tm_year < 1 - 1900 || t->tm_year > maxyear - 1900))
        return error("cannot read the local clock: year %ld is out of range",
                     static_cast<long>(t->tm_year) + 1900);
    return 0;
}

int setclock(const std::tm *t)
{
    if (int status = clockyear(t); status != 0)
        return status;
    if (t->tm_isdst != 0) {
        tz = dstzone;
        tzs = dstlabel;
    }
    return 0;
}

const std::tm *readclock(std::time_t (*clock)(std::time_t *),
                         std::time_t *now)
{
    // The clock's error value, -1, is also the last second of 1969; only
    // errno tells a failure from that second.
    errno = 0;
    *now = clock(nullptr);
    if (*now == static_cast<std::time_t>(-1) && errno != 0)
        return nullptr;
    return std::localtime(now);
}

int setnow(std::time_t now)
{
    if (yr != unset && th != unset)
        return 0;
    // Local time in the zone is UT less the zone; the zone is at most a
    // day, and now lies in the years the clock step let through, far
    // inside the range of a time_t.
    std::time_t zone = static_cast<std::time_t>(tz) * 3600 +
                       static_cast<std::time_t>(tzm) * 60;
    std::time_t local = now - zone;
    const std::tm *t = std::gmtime(&local);
    if (int status = clockyear(t, yr == unset); status != 0)
        return status;
    if (yr == unset) {
        yr = t->tm_year + 1900;
        mo = t->tm_mon + 1;
        day = t->tm_mday;
    }
    if (th == unset) {
        th = t->tm_hour;
        tm = t->tm_min;
        ts = t->tm_sec;
    }
    return 0;
}

int run(int argc, char **argv)
{
    resetstate();
    if (argc > 0 && argv[0] != nullptr)
        Prog = argv[0];

    // The clock is read once, before the options: its instant, and
    // whether it is on daylight-saving time, for the default zone.
    std::time_t now;
    int status = setclock(
        readclock([](std::time_t *t) { return std::time(t); }, &now));
    if (status != 0)
        return status;

    status = initopts(argc, argv);
    if (status != 0)
        return status;

    status = setnow(now);
    if (status != 0)
        return status;

    latitude = toradians(latd, latm, lats);
    longitude = toradians(lond, lonm, lons);

    status = report();
    if (status != 0)
        return status;

    // A report that did not reach its reader is no success.
    if (std::fflush(out) != 0 || std::ferror(out))
        return error("cannot write the report: %s", std::strerror(errno));
    return 0;
}

} // namespace skyfix
