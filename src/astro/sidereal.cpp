#include "astro/astro.hpp"
#include "driver/state.hpp"
#include "extended.hpp"

namespace skyfix {

// Linear terms of the mean sidereal angle, in degrees from 2000 January 1,
// 12h UT (Julian date 2451545.0).
constexpr double j2000 = 2451545.0;
constexpr double degperday = 360.98564736629;
constexpr double degatj2000 = 280.46061837;

double pfmod(double x, double y)
{
    if (y < 0)
        y = -y;
    bool neg = x < 0;
    if (neg)
        x = -x;
    std::int32_t q = i32(xf(x) / y);
    double r = dbl(xf(x) - xf(q) * y);
    if (neg && r != 0)
        r = dbl(xf(y) - r);
    return r;
}

void sidereal(double jd)
{
    greensid = dbl((xf(jd) - j2000) * degperday + degatj2000);
    greensid = dbl(xf(greensid) / 360.0);
    greensid = pfmod(greensid, 1.0);
    greensid = dbl(xf(greensid) * twopi);
}

} // namespace skyfix
