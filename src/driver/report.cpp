// The report: its five lines written from the run state, with the
// computations that its later lines need made between them.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "angles.hpp"
#include "astro/astro.hpp"
#include "astro/observed.hpp"
#include "defaults.hpp"
#include "driver/print.hpp"
#include "driver/report.hpp"
#include "extended.hpp"
#include "input/input.hpp"
#include "rounding.hpp"
#include "state.hpp"
#include "version.hpp"

namespace skyfix {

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
// each field shows what its own method gives.
void showhourangle(text &t, double h)
{
    double hours = dbl(xf(h) * hoursperradian);
    hours = dbl(xf(hours) + halfsecond);
    if (hours >= 24)
        hours = dbl(xf(hours) - 24);
    std::int32_t secs = i32(xf(hours) * 3600);
    std::int32_t hh = secs / 3600;
    std::int32_t mm = secs / 60 % 60;
    std::int32_t ss = secs - 3600 * hh - 60 * mm;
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

void showaltitude(text &t, double alt)
{
    double deg = dbl(xf(alt) * degreesperradian);
    char sign = '+';
    if (deg < 0) {  // decided before rounding: -0.4" shows as - 0o 0' 0"
        sign = '-';
        deg = -deg;
    }
    deg = dbl(xf(deg) + halfsecond);
    std::int32_t d, m, s;
    splitdegrees(deg, &d, &m, &s);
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

int praltaz(text &t, double ra, double dec, double jd)
{
    double h, alt, az;
    if (epoch != 0) {
        // report has checked the moment, and setepoch the epoch.
        observed(ra, dec, epoch, jd, latitude, longitude, phpa, tc, &h, &alt,
                 &az);
    } else {
        horizon(ra, dec, greensid, latitude, longitude, &h, &alt, &az);
        if (phpa != 0)
            alt = refract(alt, phpa, tc);
    }
    // A value that is no number would be shown as zeros.
    if (!std::isfinite(h))
        return error("cannot compute the hour angle");
    if (!std::isfinite(alt))
        return error("cannot compute the altitude");
    if (!std::isfinite(az))
        return error("cannot compute the azimuth");
    showhourangle(t, h);
    showaltitude(t, alt);
    showazimuth(t, az);
    return 0;
}

static long mag(std::int32_t v)
{
    return v < 0 ? -static_cast<long>(v) : v;
}

int report()
{
    // The full model holds for some centuries only; a moment outside them
    // ends the run before a byte of the report is written.
    double jd = julian(yr, mo, day, th, tm, ts, tz, tzm);
    if (epoch != 0 && !(jd >= firstjd && jd < lastjd))
        return error("-e option needs a date in the years %d to %d (UT)",
                     firstyear, lastyear);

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

    greensid = sidereal(jd);

    // The declination's sign comes from the whole value, so -0o23' shows
    // '-' before a zero degree field.
    double ra, dec, ddeg;
    equatorial(ra_h, ra_m, ra_s, dec_d, dec_m, dec_s, &ra, &dec, &ddeg);
    // "right ascension = %2ldh %2ldm %2lds    declination = %c%2ldo %2ld' %2ld\"\n"
    lit(t, "right ascension = ");
    hms(t, ra_h, ra_m, ra_s);
    lit(t, "    declination = ");
    chr(t, ddeg >= 0 ? '+' : '-');
    dms(t, mag(dec_d), 2, mag(dec_m), mag(dec_s));
    chr(t, '\n');

    if (int status = praltaz(t, ra, dec, jd); status != 0)
        return status;
    chr(t, '\n');
    emit(t);
    return 0;
}

} // namespace skyfix
