// The request's moment and what follows from the whole request: the
// default zone by the clock's daylight saving, the date and time that the
// options left to the clock, and the object, the site and the Julian date
// that the driver computes from.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "astro/astro.hpp"
#include "defaults.hpp"
#include "input/input.hpp"
#include "input/zone.hpp"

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

// The offset and abbreviation of a zone by name: hours, minutes and
// seconds, each with the sign of the whole, so that the Julian date is
// that of the instant, to the second.
static void setwest(request *r, const zoneat &z)
{
    r->tz = static_cast<std::int32_t>(z.west / 3600);
    r->tzm = static_cast<std::int32_t>(z.west % 3600 / 60);
    r->tzs = static_cast<std::int32_t>(z.west % 60);
    std::memcpy(r->abbr, z.abbr, sizeof r->abbr);
}

int setnow(std::time_t now, const streams &io, request *r)
{
    if (r->yr != unset && r->time.u != unset)
        return 0;
    // Local time in the zone is UT less the zone; the zone is at most a
    // day, and now lies in the years the clock step let through, far
    // inside the range of a time_t.  A zone by name is read at now.
    std::time_t zone = static_cast<std::time_t>(r->tz) * 3600 +
                       static_cast<std::time_t>(r->tzm) * 60;
    zoneat z;
    if (r->zone[0] != '\0') {
        if (zoneut(r->zone, now, &z) != zstat::ok)
            return error(io, "cannot read the time zone %s", r->zone);
        zone = static_cast<std::time_t>(z.west);
    }
    std::time_t local = now - zone;
    std::tm t;
    const std::tm *got = gmtime_r(&local, &t);
    if (int status = clockyear(got, io, r->yr == unset); status != 0)
        return status;
    // The moment is now whole: a zone by name keeps the offset of now,
    // also in the hour that its clocks show twice.
    if (r->zone[0] != '\0' && r->yr == unset && r->time.u == unset)
        setwest(r, z);
    if (r->yr == unset) {
        r->yr = t.tm_year + 1900;
        r->mo = t.tm_mon + 1;
        r->day = t.tm_mday;
    }
    if (r->time.u == unset)
        r->time = {t.tm_hour, t.tm_min, t.tm_sec};
    return 0;
}

// The local time of an instant in the zone whose offset then is west,
// "HH:MM:SS", for the message of a skipped time.
static void wall(char (&buf)[16], std::int64_t ut, std::int64_t west)
{
    std::int64_t secs = ((ut - west) % 86400 + 86400) % 86400;
    std::snprintf(
        buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(secs / 3600),
        static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
}

int setoffset(const streams &io, request *r)
{
    // Nothing for a zone in hours, nor for one whose offset setnow took
    // at now (its abbreviation is set: the database has none empty).
    if (r->zone[0] == '\0' || r->abbr[0] != '\0')
        return 0;
    zoneat z;
    std::int64_t ut = 0;
    zstat st = zonelocal(r->zone, r->yr, r->mo, r->day, r->time.u, r->time.m,
                         r->time.s, &z, &ut);
    if (st == zstat::nonexistent) {
        // The clocks jumped at ut, from the offset in force just before.
        zoneat before;
        if (zoneut(r->zone, ut - 1, &before) != zstat::ok)
            before = z;
        char from[16], to[16];
        wall(from, ut, before.west);
        wall(to, ut, z.west);
        return error(io,
                     "no time %02d:%02d:%02d on %d/%d/%d in %s: its clocks "
                     "went from %s to %s",
                     r->time.u, r->time.m, r->time.s, r->mo, r->day, r->yr,
                     r->zone, from, to);
    }
    if (st != zstat::ok)
        return error(io, "cannot read the time zone %s at %d/%d/%d", r->zone,
                     r->mo, r->day, r->yr);
    setwest(r, z);
    return 0;
}

// The Julian date of seconds past a date's midnight, local time, in a
// zone west seconds west: julian takes the zone's hours and minutes, and
// the seconds beyond them go with the time's.
static double zonejd(const request &r, std::int64_t secs, std::int64_t west)
{
    return julian(r.yr, r.mo, r.day, 0, 0,
                  static_cast<std::int32_t>(secs + west % 60),
                  static_cast<std::int32_t>(west / 3600),
                  static_cast<std::int32_t>(west % 3600 / 60));
}

bool civilday(const request &r, double *jd0, double *len, dayclock *c)
{
    std::int64_t start = 0, end = 0;
    zoneat a, b;
    if (zoneday(r.zone, r.yr, r.mo, r.day, &start, &end) != zstat::ok ||
        end <= start || zoneut(r.zone, start, &a) != zstat::ok ||
        zoneut(r.zone, end - 1, &b) != zstat::ok)
        return false;
    dayclock k;
    // The start is the date's midnight, or the instant the clocks jumped
    // past it; its local time lies within the date.
    k.at0 = ((start - a.west) % 86400 + 86400) % 86400;
    if (a.west != b.west) {
        // The one change of the day: the first instant of b's offset.
        std::int64_t lo = start, hi = end - 1;
        while (hi - lo > 1) {
            std::int64_t mid = lo + (hi - lo) / 2;
            zoneat m;
            if (zoneut(r.zone, mid, &m) != zstat::ok)
                return false;
            (m.west == a.west ? lo : hi) = mid;
        }
        k.change = hi - start;
        k.jump = a.west - b.west;
    }
    *jd0 = zonejd(r, k.at0, a.west);
    *len = static_cast<double>(end - start) / 86400;
    *c = k;
    return true;
}

// The date and time of a count of seconds from the start of a date's day
// number, into m; false past the calendar's last year.
static bool setlocal(std::int64_t day, std::int64_t secs, request *m)
{
    day += secs / 86400;
    secs %= 86400;
    if (secs < 0) {
        secs += 86400;
        day--;
    }
    if (day > daynumber(maxyear, 12, 31))
        return false;
    fromdaynumber(day, &m->yr, &m->mo, &m->day);
    m->time = {static_cast<std::int32_t>(secs / 3600),
               static_cast<std::int32_t>(secs / 60 % 60),
               static_cast<std::int32_t>(secs % 60)};
    return true;
}

int stepmoment(const request &first, std::int64_t k, const streams &io,
               request *m)
{
    *m = first;
    if (k == 0)
        return 0;
    std::int64_t by = k * first.step;
    std::int64_t day = daynumber(first.yr, first.mo, first.day);
    std::int64_t hours = first.time.u, minutes = first.time.m;
    std::int64_t secs = hours * 3600 + minutes * 60 + first.time.s;
    bool ok = true;
    if (first.zone[0] == '\0') {
        ok = setlocal(day, secs + by, m);
    } else if (by % 86400 == 0) {
        // The same time of day on another date, at that date's offset.
        ok = setlocal(day + by / 86400, secs, m);
        if (ok) {
            m->abbr[0] = '\0';
            if (int status = setoffset(io, m); status != 0)
                return status;
        }
    } else {
        // The instant moved on, as the zone's clock then shows it.
        std::int64_t zh = first.tz, zm = first.tzm;
        std::int64_t west = zh * 3600 + zm * 60 + first.tzs;
        std::int64_t ut = (day - 2440588) * 86400 + secs + west + by;
        zoneat z;
        if (zoneut(first.zone, ut, &z) != zstat::ok)
            return error(io, "cannot read the time zone %s", first.zone);
        ok = setlocal(2440588, ut - z.west, m);
        if (ok)
            setwest(m, z);
    }
    if (!ok)
        return error(io, "moment %ld of -c lies past the year %d",
                     static_cast<long>(k + 1), static_cast<int>(maxyear));
    return 0;
}

void finish(request *r, reckoned *last)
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
    const reckoned::given g{r->yr,  r->mo,  r->day, r->time, r->tz,
                            r->tzm, r->tzs, r->lat, r->lon};
    if (last != nullptr && last->held && last->g == g) {
        r->observer.lat = last->latr;
        r->observer.lon = last->lonr;
        r->jd = last->jd;
        return;
    }
    r->observer.lat = toradians(r->lat.u, r->lat.m, r->lat.s);
    r->observer.lon = toradians(r->lon.u, r->lon.m, r->lon.s);
    r->jd = julian(r->yr, r->mo, r->day, r->time.u, r->time.m,
                   r->time.s + r->tzs, r->tz, r->tzm);
    if (last != nullptr) {
        last->held = true;
        last->g = g;
        last->jd = r->jd;
        last->latr = r->observer.lat;
        last->lonr = r->observer.lon;
    }
}

}  // namespace skyfix
