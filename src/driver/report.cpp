// The report: its five lines written from the run state, with the
// computations that its later lines need made between them.
#include <cstdint>
#include <cstdio>

#include "astro/astro.hpp"
#include "astro/sky.hpp"
#include "driver/print.hpp"
#include "driver/report.hpp"
#include "extended.hpp"
#include "rounding.hpp"
#include "input/input.hpp"
#include "state.hpp"

namespace skyfix {

constexpr double hoursperradian = 3.819718634205488;    // 12 / pi
constexpr double degreesperradian = 57.29577951308232;  // 180 / pi

// Time fields as "%2ldh %2ldm %2lds", the form of the right ascension and
// the hour angle.
static void hms(text &t, long h, long m, long s)
{
    num(t, h, 2);
    lit(t, "h ");
    num(t, m, 2);
    lit(t, "m ");
    num(t, s, 2);
    lit(t, "s");
}

// Angle fields as "%2ldo %2ld' %2ld\"", with a degree field of width w:
// the form of the declination, the altitude and the azimuth.
static void dms(text &t, long d, std::size_t w, long m, long s)
{
    num(t, d, w);
    lit(t, "o ");
    num(t, m, 2);
    lit(t, "' ");
    num(t, s, 2);
    lit(t, "\"");
}

// The hour angle is split through its whole count of seconds; the
// altitude and the azimuth field by field, as the options split their
// values into triples (splitdegrees).  The two methods differ in the last
// second for a few values, those whose fraction after rounding is k/16 of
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

// Splits non-negative degrees, already rounded up by half an arcsecond,
// into degrees, arcminutes and arcseconds.
static void splitdegrees(double deg, std::int32_t *d, std::int32_t *m,
                         std::int32_t *s)
{
    *d = i32(xf(deg));
    *m = i32((xf(deg) - *d) * 60);
    *s = i32(((xf(deg) - *d) - xf(*m) / 60) * 3600);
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
    splitdegrees(dbl(xf(deg) + halfsecond), d, m, s);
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
    splitdegrees(deg, &d, &m, &s);
    // "   azimuth = %3do %2d' %2d\""
    lit(t, "   azimuth = ");
    dms(t, d, 3, m, s);
}

// The place's fields, "%ldo %ld' %ld\"".  A triple is negative when any
// member is, so a place less than a degree south or east still counts as
// south or east; its fields are then written negated.
// Returns true for a negative triple.
static bool place(text &t, std::int32_t u, std::int32_t m, std::int32_t s)
{
    bool neg = u < 0 || m < 0 || s < 0;
    long sign = neg ? -1 : 1;
    num(t, sign * u);
    lit(t, "o ");
    num(t, sign * m);
    lit(t, "' ");
    num(t, sign * s);
    lit(t, "\"");
    return neg;
}

void praltaz(text &t, const sight &p)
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

object target()
{
    object o;
    if (ibody >= 0) {
        o.k = kind::body;
        o.b = static_cast<body>(ibody);
    } else if (epoch != 0) {
        // The catalogue place as it was read, not as the triples hold it
        // to the second.
        o.k = kind::catalogue;
        o.ra = static_cast<double>(rahours) * 15 * rad;
        o.dec = static_cast<double>(decdegrees) * rad;
        o.epoch = epoch;
    } else {
        double decdeg;
        equatorial(ra_h, ra_m, ra_s, dec_d, dec_m, dec_s, &o.ra, &o.dec,
                   &decdeg);
    }
    return o;
}

site here()
{
    site s;
    s.lat = latitude;
    s.lon = longitude;
    s.phpa = phpa;
    s.tc = tc;
    return s;
}

int report()
{
    // The object's place comes first: a moment outside the full model's
    // years ends the run before a byte of the report is written.
    double jd = julian(yr, mo, day, th, tm, ts, tz, tzm);
    object o = target();
    sight p;
    switch (locate(o, jd, here(), &p)) {
    case where::ok:
        break;
    case where::years:
        return error("-%c option needs a date in the years 1000 to 3000 (UT)",
                     o.k == kind::body ? 'b' : 'e');
    case where::nowhere:
        return error("the place of the object at this moment cannot be "
                     "computed");
    }

    // The report goes out whole, in one write.
    text t;
    lit(t, "skyfix\tVersion ");  // "skyfix\tVersion %s \n"
    str(t, version);
    lit(t, " \n");

    lit(t, " Date:  ");  // " Date:  %s %ld, %ld"
    str(t, mtab[mo]);
    chr(t, ' ');
    num(t, day);
    lit(t, ", ");
    num(t, yr);
    lit(t, "   Time: ");  // "   Time: %02ld:%02ld:%02ld %s"
    num(t, th, 2, '0');
    chr(t, ':');
    num(t, tm, 2, '0');
    chr(t, ':');
    num(t, ts, 2, '0');
    chr(t, ' ');
    str(t, tzs);
    lit(t, "   Julian date: ");  // "   Julian date: %f\n"
    fixed(t, jd);
    chr(t, '\n');

    lit(t, " Place: ");
    str(t, place(t, latd, latm, lats) ? " south latitude, "
                                      : " north latitude, ");
    str(t, place(t, lond, lonm, lons) ? " east longitude\n"
                                      : " west longitude\n");

    if (o.k == kind::body) {
        // A body's place as it came out, rounded to the second.
        std::int32_t h, m, s, d, dm, ds;
        splithours(p.ra, &h, &m, &s);
        char sign = splitsigned(p.dec, &d, &dm, &ds);
        showplace(t, h, m, s, sign, d, dm, ds);
    } else {
        // The coordinates as given.  The declination's sign comes from the
        // whole value, so -0o23' shows '-' before a zero degree field.
        double ra, dec, decdeg;
        equatorial(ra_h, ra_m, ra_s, dec_d, dec_m, dec_s, &ra, &dec, &decdeg);
        showplace(t, ra_h, ra_m, ra_s, decdeg >= 0 ? '+' : '-', mag(dec_d),
                  mag(dec_m), mag(dec_s));
    }

    praltaz(t, p);
    chr(t, '\n');
    emit(t);
    return 0;
}

} // namespace skyfix
