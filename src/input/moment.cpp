// The request's moment and what follows from the whole request: the
// default zone by the clock's daylight saving, the date and time that the
// options left to the clock, and the object, the site and the Julian date
// that the driver computes from.
#include <ctime>

#include "astro/astro.hpp"
#include "defaults.hpp"
#include "input/input.hpp"

namespace skyfix {

// A clock outside the years that the computation can take is as useless
// as none; when only its time of day is taken, its year does not matter.
static int clockyear(const std::tm *t, const streams &io, bool date = true)
{
    if (t == nullptr)
        return error(io, "cannot read the local clock");
    if (date && (t->tm_year < 1 - 1900 || t->tm_year > maxyear - 1900))
        return error(io,
                     "cannot read the local clock: year %ld is out of range",
                     static_cast<long>(t->tm_year) + 1900);
    return 0;
}

int setclock(const std::tm *t, const streams &io, request *r)
{
    if (int status = clockyear(t, io); status != 0)
        return status;
    if (t->tm_isdst != 0) {
        r->tz = dstzone;
        r->label = dstlabel;
    }
    return 0;
}

int setnow(std::time_t now, const streams &io, request *r)
{
    if (r->yr != unset && r->time.u != unset)
        return 0;
    // Local time in the zone is UT less the zone; the zone is at most a
    // day, and now lies in the years the clock step let through, far
    // inside the range of a time_t.
    std::time_t zone = static_cast<std::time_t>(r->tz) * 3600 +
                       static_cast<std::time_t>(r->tzm) * 60;
    std::time_t local = now - zone;
    std::tm t;
    const std::tm *got = gmtime_r(&local, &t);
    if (int status = clockyear(got, io, r->yr == unset); status != 0)
        return status;
    if (r->yr == unset) {
        r->yr = t.tm_year + 1900;
        r->mo = t.tm_mon + 1;
        r->day = t.tm_mday;
    }
    if (r->time.u == unset)
        r->time = {t.tm_hour, t.tm_min, t.tm_sec};
    return 0;
}

void finish(request *r)
{
    object &o = r->target;
    if (o.k == kind::catalogue) {
        // The catalogue place as it was read, not as the triples hold it
        // to the second.
        o.ra = static_cast<double>(r->rahours) * 15 * rad;
        o.dec = static_cast<double>(r->decdegrees) * rad;
    } else if (o.k == kind::date) {
        double decdeg;
        equatorial(r->ra.u, r->ra.m, r->ra.s, r->dec.u, r->dec.m, r->dec.s,
                   &o.ra, &o.dec, &decdeg);
    }
    r->observer.lat = toradians(r->lat.u, r->lat.m, r->lat.s);
    r->observer.lon = toradians(r->lon.u, r->lon.m, r->lon.s);
    r->jd = julian(r->yr, r->mo, r->day, r->time.u, r->time.m, r->time.s,
                   r->tz, r->tzm);
}

} // namespace skyfix
