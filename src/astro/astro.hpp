// Astronomical computation: the Julian date of the moment, the Greenwich
// sidereal angle, and the object's hour angle, altitude and azimuth.
#ifndef SKYFIX_ASTRO_HPP
#define SKYFIX_ASTRO_HPP

#include <cstdint>

namespace skyfix {

struct text;

inline constexpr double pi = 3.141592653589793;
inline constexpr double twopi = 6.283185307179586;
inline constexpr double halfpi = 1.5707963267948966;

// Largest year that the date may name.  Up to it, at 24:00 on the 31st of
// any month and in any zone up to 2^31 - 1 hours west, the day count of the
// year (y * 365.25) and the turn count of the sidereal angle stay inside the
// 32-bit range; the next year takes the turn count past 2^31 in December.
// The options and the clock refuse later years.
inline constexpr std::int32_t maxyear = 5'620'571;

// aint: x truncated toward zero through a 32-bit integer, as a double.
//   Given:    x, inside the int32_t range
double aint(double x);

// julian: Julian date (UT) of the local date and time of the run state.
//   Reads:    mo, day, yr, th, tm, ts, tz
//   Returned: days, with fraction
double julian();

// pfmod: positive floating modulus.
//   Given:    x; divisor y, not zero, with x / y inside the int32_t range
//   Returned: x reduced modulo |y|, in [0, |y|)
double pfmod(double x, double y);

// sidereal: Greenwich mean sidereal angle of a Julian date.
//   Given:    jd, days
//   Writes:   greensid, radians in [0, 2 pi]
void sidereal(double jd);

// equatorial: the object's right ascension and declination in radians.
//   Reads:    ra_h, ra_m, ra_s, dec_d, dec_m, dec_s
//   Returned: *ra, *dec, radians; *decdeg, the declination in degrees
void equatorial(double *ra, double *dec, double *decdeg);

// horizon: hour angle, altitude and azimuth of an object.
//   Given:    ra, dec, radians
//   Reads:    greensid, latitude, longitude
//   Returned: *ha in [0, 2 pi), westward from the meridian;
//             *alt in [-pi/2, pi/2]; *az in [0, 2 pi), north through east
//   Notes:    an object exactly at the zenith or nadir has no azimuth;
//             it is given as 0.
void horizon(double ra, double dec, double *ha, double *alt, double *az);

// praltaz: computes as horizon does and adds the three fragments of the
// last report line to t, leaving the line open.
void praltaz(text &t, double ra, double dec);

} // namespace skyfix

#endif
