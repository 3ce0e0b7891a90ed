// The report: what a request comes to, computed before a byte of it is
// written; its faults' messages; and its lines.
#include "driver/report.hpp"
#include "driver/rows.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "angles.hpp"
#include "astro/astro.hpp"
#include "astro/catalogue.hpp"
#include "astro/events.hpp"
#include "astro/phase.hpp"
#include "astro/sky.hpp"
#include "bodies.hpp"
#include "defaults.hpp"
#include "extended.hpp"
#include "input/input.hpp"
#include "input/zone.hpp"
#include "rounding.hpp"
#include "text.hpp"
#include "version.hpp"

namespace skyfix {

// The months' names; entry 0 is a filler, so that month 1 is entry 1.
// clang-format off
constexpr const char *mtab[13] = {
    "dummy", "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
};
// clang-format on

// A number from 0 to 999 in n places, 2 or 3, as %2ld or %3ld write it
// (blanks in front), at o; returns the end.  The last two places come
// from digitpairs.
static char *places(char *o, long v, std::size_t n)
{
    long low = v;
    if (n == 3) {
        *o++ = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
        low = v % 100;
    }
    const char *p = &digitpairs[static_cast<std::size_t>(low) * 2];
    *o++ = v >= 10 ? p[0] : ' ';
    *o++ = p[1];
    return o;
}

// Whether v fits n places, 2 or 3, as a number from 0 up.
static bool fits(long v, std::size_t n)
{
    return v >= 0 && v < (n == 3 ? 1000 : 100);
}

// Time fields as "%2ldh %2ldm %2lds", the form of the right ascension and
// the hour angle.
static void hms(text &t, long h, long m, long s)
{
    if (fits(h, 2) && fits(m, 2) && fits(s, 2)) {
        // The common fields, in one piece.
        char *o = reserve(t, 11);
        o = places(o, h, 2);
        *o++ = 'h';
        *o++ = ' ';
        o = places(o, m, 2);
        *o++ = 'm';
        *o++ = ' ';
        o = places(o, s, 2);
        *o++ = 's';
        advance(t, o);
        return;
    }
    num(t, h, 2);
    lit(t, "h ");
    num(t, m, 2);
    lit(t, "m ");
    num(t, s, 2);
    lit(t, "s");
}

// Angle fields as "%2ldo %2ld' %2ld\"", with a degree field of width w,
// 2 or 3: the form of the declination, the altitude and the azimuth.
static void dms(text &t, long d, std::size_t w, long m, long s)
{
    if (fits(d, w) && fits(m, 2) && fits(s, 2)) {
        // The common fields, in one piece.
        char *o = reserve(t, 12);
        o = places(o, d, w);
        *o++ = 'o';
        *o++ = ' ';
        o = places(o, m, 2);
        *o++ = '\'';
        *o++ = ' ';
        o = places(o, s, 2);
        *o++ = '"';
        advance(t, o);
        return;
    }
    num(t, d, w);
    lit(t, "o ");
    num(t, m, 2);
    lit(t, "' ");
    num(t, s, 2);
    lit(t, "\"");
}

// The hour angle is split through its whole count of seconds; the
// altitude and the azimuth field by field, as the options split their
// values into triples (split, rounding.hpp).  The two methods differ in the
// last second for a few values, those whose fraction after rounding is k/16 of
// a unit, where m / 60 in the extended format comes out a little large;
// each field shows what its own method gives.  A body's right ascension
// and declination are split as the hour angle and the altitude are.

// Splits an angle in [0, 2 pi) into hours, minutes and seconds of time,
// rounded to the nearest second; one that rounds up to 24 h shows 0h.
static void splithours(double a, std::int32_t *hh, std::int32_t *mm,
                       std::int32_t *ss)
{
    double hours = dbl(xf(a) * hoursperradian);
    hours = dbl(xf(hours) + halfsecond);
    if (hours >= 24)
        hours = dbl(xf(hours) - 24);
    std::int32_t secs = i32(xf(hours) * 3600);
    *hh = secs / 3600;
    *mm = secs / 60 % 60;
    *ss = secs - 3600 * *hh - 60 * *mm;
}

void showhourangle(text &t, double h)
{
    std::int32_t hh, mm, ss;
    splithours(h, &hh, &mm, &ss);
    // "hour angle = %2dh %2dm %2ds"
    lit(t, "hour angle = ");
    hms(t, hh, mm, ss);
}

// Splits an angle in [-pi/2, pi/2] into its sign and the magnitudes of
// its degrees, arcminutes and arcseconds, rounded to the nearest second.
// The sign is decided before the rounding: -0.4" shows as - 0o 0' 0".
static char splitsigned(double a, std::int32_t *d, std::int32_t *m,
                        std::int32_t *s)
{
    double deg = dbl(xf(a) * degreesperradian);
    char sign = '+';
    if (deg < 0) {
        sign = '-';
        deg = -deg;
    }
    split(xf(dbl(xf(deg) + halfsecond)), d, m, s);
    return sign;
}

void showaltitude(text &t, double alt)
{
    std::int32_t d, m, s;
    char sign = splitsigned(alt, &d, &m, &s);
    // "    altitude = %c%2do %2d' %2d\""
    lit(t, "    altitude = ");
    chr(t, sign);
    dms(t, d, 2, m, s);
}

void showazimuth(text &t, double az)
{
    double deg = dbl(xf(az) * degreesperradian);
    deg = dbl(xf(deg) + halfsecond);
    if (deg >= 360)
        deg = dbl(xf(deg) - 360);
    std::int32_t d, m, s;
    split(xf(deg), &d, &m, &s);
    // "   azimuth = %3do %2d' %2d\""
    lit(t, "   azimuth = ");
    dms(t, d, 3, m, s);
}

// The place's fields, "%ldo %ld' %ld\"".  A triple is negative when any
// member is, so a place less than a degree south or east still counts as
// south or east; its fields are then written negated.
static bool negative(const triple &v)
{
    return v.u < 0 || v.m < 0 || v.s < 0;
}

// Returns true for a negative triple.
static bool showsite(text &t, const triple &v)
{
    long sign = negative(v) ? -1 : 1;
    num(t, sign * v.u);
    lit(t, "o ");
    num(t, sign * v.m);
    lit(t, "' ");
    num(t, sign * v.s);
    lit(t, "\"");
    return sign < 0;
}

void praltaz(text &t, const position &p)
{
    showhourangle(t, p.ha);
    showaltitude(t, p.alt);
    showazimuth(t, p.az);
}

static long mag(std::int32_t v)
{
    return v < 0 ? -static_cast<long>(v) : v;
}

// The fourth line: right ascension and declination, "right ascension =
// %2ldh %2ldm %2lds    declination = %c%2ldo %2ld' %2ld\"\n".
static void showplace(text &t, long h, long m, long s, char sign, long d,
                      long dm, long ds)
{
    lit(t, "right ascension = ");
    hms(t, h, m, s);
    lit(t, "    declination = ");
    chr(t, sign);
    dms(t, d, 2, dm, ds);
    chr(t, '\n');
}

// A moment of the day as the local time "HH:MM:SS", rounded to the
// nearest second (an event in the day's last half second shows 24:00:00,
// the end of the day, as the time of the report does), as the zone's clock
// c showed it at that second.
static void clock(text &t, double jd, double jd0, const dayclock &c)
{
    long secs = std::lround((jd - jd0) * secondsperday);
    secs += static_cast<long>(c.at0 + (secs >= c.change ? c.jump : 0));
    num(t, secs / 3600, 2, '0');
    chr(t, ':');
    num(t, secs / 60 % 60, 2, '0');
    chr(t, ':');
    num(t, secs % 60, 2, '0');
}

// The sixth line: the object's rising, transits and setting in time order,
// "rises HH:MM:SS", "transit HH:MM:SS at +DDo MM' SS\"", "sets HH:MM:SS";
// "up all day" or "below the horizon all day" when it neither rises nor
// sets; and "no rising", "no transit", "no setting" for one that the day
// lacks while another happens.
static void showday(text &t, const almanac &a, double jd0, const dayclock &w)
{
    const crossings &c = a.horizon;
    bool first = true;
    auto gap = [&] {
        if (!first)
            lit(t, "    ");
        first = false;
    };
    if (c.n == 0) {
        gap();
        if (c.above)
            lit(t, "up all day");
        else
            lit(t, "below the horizon all day");
    }
    int i = 0, j = 0;
    while (i < c.n || j < a.ntransits) {
        gap();
        if (j < a.ntransits && (i == c.n || a.transit[j] < c.jd[i])) {
            std::int32_t d, m, s;
            char sign = splitsigned(a.transitalt[j], &d, &m, &s);
            lit(t, "transit ");
            clock(t, a.transit[j], jd0, w);
            lit(t, " at ");
            chr(t, sign);
            dms(t, d, 2, m, s);
            j++;
        } else {
            str(t, c.up[i] ? "rises " : "sets ");
            clock(t, c.jd[i], jd0, w);
            i++;
        }
    }
    bool rises = false, sets = false;
    for (int k = 0; k < c.n; k++)
        (c.up[k] ? rises : sets) = true;
    if (c.n > 0 && !rises) {
        gap();
        lit(t, "no rising");
    }
    if (a.ntransits == 0) {
        gap();
        lit(t, "no transit");
    }
    if (c.n > 0 && !sets) {
        gap();
        lit(t, "no setting");
    }
    chr(t, '\n');
}

// The seventh line, the Sun's: for civil, nautical and astronomical
// twilight, "begins HH:MM:SS" and "ends HH:MM:SS" in time order (the Sun's
// centre rising through -6, -12, -18 degrees, and sinking through them);
// "all night" when it stays above that depth all day, "none" when below.
static void showtwilight(text &t, const almanac &a, double jd0,
                         const dayclock &w)
{
    static constexpr const char *names[ntwilights] = {"civil", "nautical",
                                                      "astronomical"};
    lit(t, "twilight:");
    for (int j = 0; j < ntwilights; j++) {
        const crossings &c = a.twilight[j];
        if (j > 0)
            chr(t, ',');
        chr(t, ' ');
        str(t, names[j]);
        if (c.n == 0)
            str(t, c.above ? " all night" : " none");
        for (int i = 0; i < c.n; i++) {
            str(t, c.up[i] ? " begins " : " ends ");
            clock(t, c.jd[i], jd0, w);
        }
    }
    chr(t, '\n');
}

// The local time of a moment, as seconds from 1970 January 1, 0h, on the
// clock of the zone in force: a zone of hours, or a zone by name at that
// moment.  The moment is rounded to the nearest second from the report's
// date's midnight, as the times of -w are from their day's.
//   Returned: false when the zone could not be read
static bool localsecs(const request &r, double jd, clockat *out)
{
    std::int64_t west =
        std::int64_t{r.tz} * 3600 + std::int64_t{r.tzm} * 60 + r.tzs;
    double midnight = julian(r.yr, r.mo, r.day, 0, 0, r.tzs, r.tz, r.tzm);
    std::int64_t ut = (daynumber(r.yr, r.mo, r.day) - unixday) * 86400 + west +
                      std::llround((jd - midnight) * secondsperday);
    if (r.zone[0] != '\0') {
        zoneat z;
        if (zoneut(r.zone, ut, &z) != zstat::ok)
            return false;
        west = z.west;
    }
    out->local = ut - west;
    out->west = west;
    return true;
}

// An event ahead as "M/D/Y HH:MM:SS", its local date (month and day
// unpadded, as -d reads them) and time.
static void showwhen(text &t, const clockat &c)
{
    std::int64_t local = c.local;
    std::int64_t days = local / 86400, secs = local % 86400;
    if (secs < 0) {
        days--;
        secs += 86400;
    }
    std::int32_t yr, mo, dy;
    fromdaynumber(days + unixday, &yr, &mo, &dy);
    num(t, mo);
    chr(t, '/');
    num(t, dy);
    chr(t, '/');
    num(t, yr);
    chr(t, ' ');
    num(t, static_cast<long>(secs / 3600), 2, '0');
    chr(t, ':');
    num(t, static_cast<long>(secs / 60 % 60), 2, '0');
    chr(t, ':');
    num(t, static_cast<long>(secs % 60), 2, '0');
}

// What stands for an event not found: "within a year", or where the
// search met the end of the full model's years first, "by the end of
// 3000".
static void notfound(text &t, const upcoming &u)
{
    if (u.yearsend) {
        lit(t, " by the end of ");
        num(t, lastyear);
    } else {
        lit(t, " within a year");
    }
}

// The line of -n: "next: rises D T    transit D T at +DDo MM' SS"    sets
// D T", the three in time order and those not found after them, as "no
// rising within a year" and the like.  When it neither rises nor sets,
// "up all year" or "below the horizon all year" comes first in place of
// both ("up to the end of 3000" where the search met the full model's
// last year first).
static void shownext(text &t, const upcoming &u, const nextclock &w)
{
    lit(t, "next:");
    const ahead *order[3] = {&u.rise, &u.transit, &u.set};
    // Found ones by their moments, first; the others after, in this order.
    for (int i = 0; i < 3; i++)
        for (int j = 2; j > i; j--) {
            const ahead *x = order[j - 1], *y = order[j];
            if (y->found && (!x->found || y->jd < x->jd)) {
                order[j - 1] = y;
                order[j] = x;
            }
        }
    bool neither = !u.rise.found && !u.set.found;
    if (neither) {
        str(t, u.above ? " up" : " below the horizon");
        if (u.yearsend) {
            lit(t, " to the end of ");
            num(t, lastyear);
        } else {
            lit(t, " all year");
        }
    }
    bool first = !neither;
    for (const ahead *e : order) {
        if (neither && e != &u.transit)
            continue;
        str(t, first ? " " : "    ");
        first = false;
        if (!e->found) {
            str(t, e == &u.rise      ? "no rising"
                   : e == &u.transit ? "no transit"
                                     : "no setting");
            notfound(t, u);
            continue;
        }
        str(t, e == &u.rise      ? "rises "
               : e == &u.transit ? "transit "
                                 : "sets ");
        showwhen(t, e == &u.rise      ? w.rise
                    : e == &u.transit ? w.transit
                                      : w.set);
        if (e == &u.transit) {
            std::int32_t d, m, s;
            char sign = splitsigned(e->alt, &d, &m, &s);
            lit(t, " at ");
            chr(t, sign);
            dms(t, d, 2, m, s);
        }
    }
    chr(t, '\n');
}

// The Sun's second line of -n: "next twilight:", then for each twilight
// its next end and next beginning in time order, "ends D T" and "begins D
// T"; "all year" when neither comes and the Sun stays above its depth,
// "none within a year" when below; "no end within a year" and the like for
// one alone.
static void shownexttwilight(text &t, const upcoming &u, const nextclock &w)
{
    static constexpr const char *names[ntwilights] = {"civil", "nautical",
                                                      "astronomical"};
    lit(t, "next twilight:");
    for (int j = 0; j < ntwilights; j++) {
        if (j > 0)
            chr(t, ',');
        chr(t, ' ');
        str(t, names[j]);
        const ahead &e = u.twend[j], &b = u.twbegin[j];
        if (!e.found && !b.found) {
            if (!u.twabove[j]) {
                lit(t, " none");
                notfound(t, u);
            } else if (u.yearsend) {
                lit(t, " to the end of ");
                num(t, lastyear);
            } else {
                lit(t, " all year");
            }
            continue;
        }
        bool endfirst = e.found && (!b.found || e.jd < b.jd);
        for (int i = 0; i < 2; i++) {
            bool end = (i == 0) == endfirst;
            const ahead &x = end ? e : b;
            if (!x.found) {
                str(t, end ? " no end" : " no beginning");
                notfound(t, u);
                continue;
            }
            str(t, end ? " ends " : " begins ");
            showwhen(t, end ? w.twend[j] : w.twbegin[j]);
        }
    }
    chr(t, '\n');
}

// The Moon's line: "moon: K% lit, NAME; " and its next four principal
// phases in time order, "PHASE M/D/YYYY HH:MM:SS" each, on the clock of the
// zone in force at its moment; a phase beyond the full model's years as
// "PHASE after YYYY".  K is the fraction lit in percent, to a tenth.
static void showmoon(text &t, const answer &a)
{
    const lunar &l = a.moon;
    long tenths = std::lround(l.k * 1000);
    lit(t, "moon: ");
    num(t, tenths / 10);
    chr(t, '.');
    num(t, tenths % 10);
    lit(t, "% lit, ");
    str(t, phasenames[l.name]);
    lit(t, "; ");
    for (int j = 0; j < nquarters; j++) {
        if (j > 0)
            lit(t, ", ");
        str(t, quarternames[l.quarter[j]]);
        if (j < l.n) {
            chr(t, ' ');
            showwhen(t, a.moonwhen[j]);
        } else {
            lit(t, " after ");
            num(t, lastyear);
        }
    }
    chr(t, '\n');
}

// The local times of the events found by -n (localsecs).
//   Returned: false when the zone could not be read
static bool nexttimes(const request &r, const upcoming &u, nextclock *w)
{
    auto set = [&](const ahead &e, clockat *out) {
        return !e.found || localsecs(r, e.jd, out);
    };
    bool ok = set(u.rise, &w->rise) && set(u.transit, &w->transit) &&
              set(u.set, &w->set);
    for (int j = 0; ok && u.twilights && j < ntwilights; j++)
        ok = set(u.twend[j], &w->twend[j]) && set(u.twbegin[j], &w->twbegin[j]);
    return ok;
}

bool moonline(const request &r)
{
    return (r.riseset || r.next) && is(r.target, body::moon);
}

fault compute(const request &r, answer *a, recall *kept)
{
    // The object's place comes first: a moment outside the full model's
    // years ends the run before a byte of the report is written.
    const position &p = a->p;
    switch (locate(r.target, r.jd, r.observer, &a->p, kept)) {
    case outcome::ok:
        break;
    case outcome::years:
        return fault::years;
    case outcome::failed:
        return fault::failed;
    case outcome::nonumber:
        // A figure that is no number would be shown as zeros.
        if (!std::isfinite(p.ha))
            return fault::noha;
        if (!std::isfinite(p.alt))
            return fault::noalt;
        if (!std::isfinite(p.az))
            return fault::noaz;
        if (!std::isfinite(p.ra))
            return fault::nora;
        return fault::nodec;
    }

    // The day of the report's date, from local midnight in the zone in
    // force; its events before a byte is written, for the same reasons.
    // In a zone by name, the civil day, 23 or 25 hours on the days its
    // clocks change, each event shown on the clock of its moment.
    if (r.riseset) {
        if (r.zone[0] == '\0')
            a->jd0 = julian(r.yr, r.mo, r.day, 0, 0, 0, r.tz, r.tzm);
        else if (!civilday(r, &a->jd0, &a->len, &a->clock))
            return fault::dayfailed;
        switch (events(r.target, r.observer, a->jd0, a->len, &a->day)) {
        case outcome::ok:
            break;
        case outcome::years:  // the day begins before the first year
            return fault::dayyears;
        default:
            return fault::dayfailed;
        }
    }
    // The next events after the moment, from the moment itself: it lies
    // within the full model's years, as the place above found.
    if (r.next) {
        if (next(r.target, r.observer, r.jd, &a->ahead) != outcome::ok ||
            !nexttimes(r, a->ahead, &a->when))
            return fault::dayfailed;
    }

    // The Moon's phase, and the local time of each of its principal
    // phases.
    if (moonline(r)) {
        if (moonphase(r.jd, r.observer, &a->moon) != outcome::ok)
            return fault::nophase;
        for (int j = 0; j < a->moon.n; j++)
            if (!localsecs(r, a->moon.jd[j], &a->moonwhen[j]))
                return fault::nophase;
    }
    return fault::none;
}

// The faults' messages, in the order of fault.  Each takes, in this order,
// the word it names (the option that gave the object, or the body), and the
// first and last year of the full model; most take none of them.
// clang-format off
constexpr const char *messages[] = {
    "",
    "-%s option needs a date in the years %d to %d (UT)",
    "cannot compute the place of the %s",
    "cannot compute the hour angle",
    "cannot compute the altitude",
    "cannot compute the azimuth",
    "cannot compute the right ascension",
    "cannot compute the declination",
    "-%s option needs a day in the years %d to %d (UT)",
    "cannot compute the rising and setting",
    "cannot compute the Moon's phase",
};
// clang-format on
static_assert(std::size(messages) == static_cast<int>(fault::nophase) + 1,
              "a message for every fault");

int say(const streams &io, fault f, const request &r)
{
    const object &o = r.target;
    const char *word = o.k == kind::catalogue ? "e" : "b";
    if (f == fault::failed)
        word = bodynames[static_cast<int>(o.b)];
    if (f == fault::dayyears)
        word = "w";
    return error(io, messages[static_cast<int>(f)], word, firstyear, lastyear);
}

// The report's first three lines: the version, the moment and the site.
static void heading(text &t, const request &r)
{
    lit(t, "skyfix\tVersion ");  // "skyfix\tVersion %s \n"
    str(t, version);
    lit(t, " \n");

    lit(t, " Date:  ");  // " Date:  %s %ld, %ld"
    str(t, mtab[r.mo]);
    chr(t, ' ');
    num(t, r.day);
    lit(t, ", ");
    num(t, r.yr);
    lit(t, "   Time: ");  // "   Time: %02ld:%02ld:%02ld %s"
    num(t, r.time.u, 2, '0');
    chr(t, ':');
    num(t, r.time.m, 2, '0');
    chr(t, ':');
    num(t, r.time.s, 2, '0');
    chr(t, ' ');
    if (r.zone[0] != '\0') {
        chr(t, '(');
        str(t, r.abbr);
        chr(t, ')');
    } else {
        str(t, r.label);
    }
    lit(t, "   Julian date: ");  // "   Julian date: %f\n"
    fixed(t, r.jd);
    chr(t, '\n');

    lit(t, " Place: ");
    if (showsite(t, r.lat))
        lit(t, " south latitude, ");
    else
        lit(t, " north latitude, ");
    if (showsite(t, r.lon))
        lit(t, " east longitude\n");
    else
        lit(t, " west longitude\n");
}

bool reopens(opening *o, const request &r, form f)
{
    opening::shown s;
    s.f = f;
    s.yr = r.yr;
    s.mo = r.mo;
    s.day = r.day;
    s.hh = r.time.u;
    s.mm = r.time.m;
    s.ss = r.time.s;
    s.tz = r.tz;
    s.tzm = r.tzm;
    s.tzs = r.tzs;
    s.named = r.zone[0] != '\0';
    std::memcpy(s.abbr, r.abbr, sizeof s.abbr);
    s.label = r.label;
    s.jd = std::bit_cast<std::uint64_t>(r.jd);
    s.lat = std::bit_cast<std::uint64_t>(r.observer.lat);
    s.lon = std::bit_cast<std::uint64_t>(r.observer.lon);
    const std::int32_t site[6] = {r.lat.u, r.lat.m, r.lat.s,
                                  r.lon.u, r.lon.m, r.lon.s};
    std::copy(std::begin(site), std::end(site), s.site);
    if (o->held && o->of == s)
        return true;
    o->held = true;
    o->of = s;
    return false;
}

void write(const streams &io, const request &r, const answer &a, opening *o)
{
    // The report goes out whole, in one write.
    const position &p = a.p;
    text t{io.out};
    if (o == nullptr) {
        heading(t, r);
    } else {
        if (!reopens(o, r, form::text)) {
            text h{o->text, sizeof o->text};
            heading(h, r);
            emit(h);
            o->len = h.kept;
        }
        chars(t, o->text, o->len);
    }

    if (r.target.k == kind::body || r.target.k == kind::star) {
        // A body's or a star's place as it came out, rounded to the second.
        std::int32_t h, m, s, d, dm, ds;
        splithours(p.ra, &h, &m, &s);
        char sign = splitsigned(p.dec, &d, &dm, &ds);
        showplace(t, h, m, s, sign, d, dm, ds);
    } else {
        // The coordinates as given.  The declination's sign is the whole
        // value's, so -0o23' shows '-' before a zero degree field.
        const triple &dec = r.dec;
        showplace(t, r.ra.u, r.ra.m, r.ra.s, negative(dec) ? '-' : '+',
                  mag(dec.u), mag(dec.m), mag(dec.s));
    }

    praltaz(t, p);
    chr(t, '\n');
    if (r.riseset) {
        showday(t, a.day, a.jd0, a.clock);
        if (a.day.twilights)
            showtwilight(t, a.day, a.jd0, a.clock);
    }
    if (r.next) {
        shownext(t, a.ahead, a.when);
        if (a.ahead.twilights)
            shownexttwilight(t, a.ahead, a.when);
    }
    // The Moon's line, once, after the lines of -w and -n.
    if (moonline(r))
        showmoon(t, a);
    emit(t);
}

int report(const streams &io, const request &r)
{
    answer a;
    fault f = compute(r, &a);
    if (f != fault::none)
        return say(io, f, r);
    write(io, r, a);
    return 0;
}

// respond's work, its answer made in *a, new or as new.
static int respondin(const streams &io, const request &r, recall *kept,
                     opening *o, answer *a)
{
    fault f = compute(r, a, kept);
    if (f != fault::none)
        return say(io, f, r);
    if (r.format == form::text || io.rows == nullptr)
        write(io, r, *a, o);
    else
        row(io, *static_cast<const layout *>(io.rows), r, *a, o);
    return 0;
}

int respond(const streams &io, const request &r, recall *kept, opening *o)
{
    if (o == nullptr) {
        answer a;
        return respondin(io, r, kept, o, &a);
    }
    // Only -w and -n (and the Moon's line, which goes with them) have
    // compute fill in more than the place.
    if (o->more)
        o->room = answer{};
    else
        o->room.p = position{};
    o->more = r.riseset || r.next;
    return respondin(io, r, kept, o, &o->room);
}

void listnames(const streams &io)
{
    text t{io.out};
    for (const char *b : bodynames) {
        str(t, b);
        lit(t, "\tbody\n");
    }
    for (int i = 0; i < ncatnames; i++) {
        str(t, catname_text(i));
        chr(t, '\t');
        str(t, kindname(catobjects[catnames[i].object].kind));
        chr(t, '\n');
    }
    emit(t);
}

}  // namespace skyfix
