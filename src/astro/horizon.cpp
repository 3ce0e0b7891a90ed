// An object's hour angle, altitude and azimuth.
#include <cmath>

#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

void horizon(double ra, double dec, double gst, double lat, double lon,
             double *ha, double *alt, double *az)
{
    double h = pfmod(dbl((xf(gst) - ra) - lon), twopi);

    double p = dbl(xf(std::cos(h)) * std::cos(dec));
    double cp = dbl(xf(std::cos(lat)) * p);
    double s = dbl(xf(std::sin(lat)) * std::sin(dec) + cp);
    // Rounding can push the sine of an object near the zenith or the
    // nadir past 1; held to the sphere, it shows 90 degrees exactly.
    if (s > 1)
        s = 1;
    if (s < -1)
        s = -1;

    // Sine of the azimuth, x = n / c, where c = sqrt(1 - s*s) is the
    // cosine of the altitude.  At the zenith or the nadir c is zero and
    // every direction is the same: there is no azimuth, shown as 0,
    // whatever the hour angle.
    double n = dbl(xf(std::sin(h)) * -std::cos(dec));
    double c = std::sqrt(dbl(xf(1) - xf(s) * s));
    double zaz = 0;
    if (c != 0) {
        double x = dbl(xf(n) / c);
        if (x > 1)
            x = 1;
        if (x < -1)
            x = -1;
        double theta = std::acos(x);
        // Over the northern half of the horizon the azimuth is
        // pi/2 - theta, elsewhere pi/2 + theta.
        double qa = dbl(xf(std::cos(lat)) * std::sin(dec));
        double qb = dbl(xf(std::sin(lat)) * p);
        if (qa > qb)
            theta = -theta;
        zaz = pfmod(dbl(xf(theta) + halfpi), twopi);
    }

    *ha = h;
    *alt = std::asin(s);
    *az = zaz;
}

}  // namespace skyfix
