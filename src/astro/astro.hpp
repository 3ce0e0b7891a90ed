// Astronomical computation: the Julian date of a moment, the Greenwich
// sidereal angle, and an object's hour angle, altitude and azimuth.
//
// Every routine here is a function of its arguments alone: it reads no
// request and writes nothing but its results.
#ifndef SKYFIX_ASTRO_HPP
#define SKYFIX_ASTRO_HPP

#include <cstdint>

#include "angles.hpp"

namespace skyfix {

// aint: x truncated toward zero through a 32-bit integer, as a double.
//   Given:    x, inside the int32_t range
double aint(double x);

// pfmod: positive floating modulus.
//   Given:    x; divisor y, not zero, with x / y inside the int32_t range
//   Returned: x reduced modulo |y|, in [0, |y|)
double pfmod(double x, double y);

// julian: Julian date (UT) of a local civil date and time.
//   Given:    yr, mo, day   year (1 on), month (1 to 12), day of the month
//                           (a day past the month's end continues the count)
//             th, tm, ts    local time of day, all with its sign
//             tz, tzm       zone west of Greenwich, whole hours and
//                           minutes (below 60), both with its sign
//   Returned: days, with fraction
double julian(std::int32_t yr, std::int32_t mo, std::int32_t day,
              std::int32_t th, std::int32_t tm, std::int32_t ts,
              std::int32_t tz, std::int32_t tzm);

// sidereal: Greenwich mean sidereal angle of a Julian date, from the linear
// terms of its series.
//   Given:    jd, days (UT)
//   Returned: radians in [0, 2 pi]
double sidereal(double jd);

// toradians: an angle in degrees, arcminutes and arcseconds, in radians,
// through rad.  The place is converted so.
//   Given:    d, m, s, all with the angle's sign
double toradians(std::int32_t d, std::int32_t m, std::int32_t s);

// equatorial: the object's right ascension and declination in radians,
// converted through degrees and pi rather than through rad.
//   Given:    h, m, s        right ascension, hours, minutes, seconds of time
//             d, dm, ds      declination, degrees, arcminutes, arcseconds,
//                            all with its sign
//   Returned: *ra, *dec      radians
//             *decdeg        the declination in degrees
void equatorial(std::int32_t h, std::int32_t m, std::int32_t s, std::int32_t d,
                std::int32_t dm, std::int32_t ds, double *ra, double *dec,
                double *decdeg);

// horizon: hour angle, altitude and azimuth of an object.
//   Given:    ra, dec        the object, radians
//             gst            Greenwich sidereal angle, radians
//             lat, lon       the place, radians, north and west positive
//   Returned: *ha in [0, 2 pi), westward from the meridian;
//             *alt in [-pi/2, pi/2]; *az in [0, 2 pi), north through east
//   Notes:    an object exactly at the zenith or nadir has no azimuth;
//             it is given as 0.
void horizon(double ra, double dec, double gst, double lat, double lon,
             double *ha, double *alt, double *az);

// daynumber: the day number of a date, the Julian date at its noon, in
// the calendar of julian: Gregorian from October 1582 on, Julian before.
//   Given:    yr, mo, dy   year (1 on), month (1 to 12), day of the month
//   Returned: the day number; julian(yr, mo, dy, 12, 0, 0, 0, 0) is it
//   Notes:    October 1582 is Gregorian whole: its first days have the
//             numbers of the Julian 21 to 30 September, which fromdaynumber
//             never gives.
std::int64_t daynumber(std::int32_t yr, std::int32_t mo, std::int32_t dy);

// The day number of 1970 January 1, from which time_t and local times
// count.
inline constexpr std::int64_t unixday = 2440588;

// fromdaynumber: the date of a day number, in the calendar of julian.
//   Given:    n, a day number of a date from the year 1 on
//   Returned: *yr, *mo, *dy; daynumber of them is n
void fromdaynumber(std::int64_t n, std::int32_t *yr, std::int32_t *mo,
                   std::int32_t *dy);

}  // namespace skyfix

#endif
