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

int setclock(const std::tm *t)
{
    if (t == nullptr)
        return error("cannot read the local clock");
    // A clock outside the years that the computation can take is as
    // useless as none.
    if (t->tm_year < 1 - 1900 || t->tm_year > maxyear - 1900)
        return error("cannot read the local clock: year %ld is out of range",
                     static_cast<long>(t->tm_year) + 1900);
    th = t->tm_hour;
    tm = t->tm_min;
    ts = t->tm_sec;
    yr = t->tm_year + 1900;
    mo = t->tm_mon + 1;
    day = t->tm_mday;

    if (t->tm_isdst != 0) {
        tz = dstzone;
        tzs = dstlabel;
    }
    return 0;
}

const std::tm *readclock(std::time_t (*clock)(std::time_t *))
{
    // The clock's error value, -1, is also the last second of 1969; only
    // errno tells a failure from that second.
    errno = 0;
    std::time_t now = clock(nullptr);
    if (now == static_cast<std::time_t>(-1) && errno != 0)
        return nullptr;
    return std::localtime(&now);
}

int run(int argc, char **argv)
{
    resetstate();
    if (argc > 0 && argv[0] != nullptr)
        Prog = argv[0];

    int status =
        setclock(readclock([](std::time_t *t) { return std::time(t); }));
    if (status != 0)
        return status;

    status = initopts(argc, argv);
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
