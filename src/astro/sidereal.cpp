// The Greenwich mean sidereal angle of a Julian date.
#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

// Linear terms of the mean sidereal angle, in degrees from 2000 January 1,
// 12h UT (Julian date 2451545.0).
constexpr double j2000 = 2451545.0;
constexpr double degperday = 360.98564736629;
constexpr double degatj2000 = 280.46061837;

double sidereal(double jd)
{
    double g = dbl((xf(jd) - j2000) * degperday + degatj2000);
    g = dbl(xf(g) / 360.0);  // turns
    g = pfmod(g, 1.0);
    return dbl(xf(g) * twopi);
}

}  // namespace skyfix
