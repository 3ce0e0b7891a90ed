#include <cstdint>
#include <cstdio>

#include "astro/astro.hpp"
#include "driver/report.hpp"
#include "driver/state.hpp"
#include "extended.hpp"

namespace skyfix {

constexpr double hoursperradian = 3.819718634205488;    // 12 / pi
constexpr double degreesperradian = 57.29577951308232;  // 180 / pi
constexpr double halfsecond = 0.0001388888888888889;    // 1 / 7200

void showhourangle(double h)
{
    double hours = dbl(xf(h) * hoursperradian);
    hours = dbl(xf(hours) + halfsecond);
    if (hours >= 24)
        hours = dbl(xf(hours) - 24);
    std::int32_t secs = i32(xf(hours) * 3600);
    std::int32_t hh = secs / 3600;
    std::int32_t mm = secs / 60 % 60;
    std::int32_t ss = secs - 3600 * hh - 60 * mm;
    std::fprintf(out, "hour angle = %2dh %2dm %2ds", hh, mm, ss);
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

void showaltitude(double alt)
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
    std::fprintf(out, "    altitude = %c%2do %2d' %2d\"", sign, d, m, s);
}

void showazimuth(double az)
{
    double deg = dbl(xf(az) * degreesperradian);
    deg = dbl(xf(deg) + halfsecond);
    if (deg >= 360)
        deg = dbl(xf(deg) - 360);
    std::int32_t d, m, s;
    splitdegrees(deg, &d, &m, &s);
    std::fprintf(out, "   azimuth = %3do %2d' %2d\"", d, m, s);
}

// The report's formats print 32-bit values through %ld.
static long l(std::int32_t v)
{
    return v;
}

static long mag(std::int32_t v)
{
    return v < 0 ? -l(v) : l(v);
}

void report()
{
    std::fprintf(out, "skyfix\tVersion %s \n", version);
    std::fprintf(out, " Date:  %s %ld, %ld", mtab[mo], l(day), l(yr));
    std::fprintf(out, "   Time: %02ld:%02ld:%02ld %s", l(th), l(tm), l(ts), tzs);
    double jd = julian();
    std::fprintf(out, "   Julian date: %f\n", jd);

    // A triple is negative when any member is, so a place less than a
    // degree south or east still takes the south or east words.
    if (latd < 0 || latm < 0 || lats < 0)
        std::fprintf(out, " Place: %ldo %ld' %ld\" south latitude, ",
                     -l(latd), -l(latm), -l(lats));
    else
        std::fprintf(out, " Place: %ldo %ld' %ld\" north latitude, ",
                     l(latd), l(latm), l(lats));
    if (lond < 0 || lonm < 0 || lons < 0)
        std::fprintf(out, "%ldo %ld' %ld\" east longitude\n",
                     -l(lond), -l(lonm), -l(lons));
    else
        std::fprintf(out, "%ldo %ld' %ld\" west longitude\n",
                     l(lond), l(lonm), l(lons));

    sidereal(jd);

    // The declination's sign comes from the whole value, so -0o23' shows
    // '-' before a zero degree field.
    double ra, dec, ddeg;
    equatorial(&ra, &dec, &ddeg);
    std::fprintf(out,
                 "right ascension = %2ldh %2ldm %2lds    "
                 "declination = %c%2ldo %2ld' %2ld\"\n",
                 l(ra_h), l(ra_m), l(ra_s), ddeg >= 0 ? '+' : '-',
                 mag(dec_d), mag(dec_m), mag(dec_s));

    praltaz(ra, dec);
    std::putc('\n', out);
}

} // namespace skyfix
