#include <cmath>

#include "astro/astro.hpp"
#include "driver/report.hpp"
#include "driver/state.hpp"
#include "extended.hpp"

namespace skyfix {

void equatorial(double *ra, double *dec, double *decdeg)
{
    // Degrees first, then divided by 180 and multiplied by pi.
    double rdeg = dbl(xf(ra_h) * 15 + xf(ra_m) / 4 + xf(ra_s) / 240);
    double ddeg = dbl(xf(dec_d) + xf(dec_m) / 60 + xf(dec_s) / 3600);
    *ra = dbl(xf(rdeg) / 180 * pi);
    *dec = dbl(xf(ddeg) / 180 * pi);
    *decdeg = ddeg;
}

void horizon(double ra, double dec, double *ha, double *alt, double *az)
{
    double h = pfmod(dbl((xf(greensid) - ra) - longitude), twopi);

    double p = dbl(xf(std::cos(h)) * std::cos(dec));
    double cp = dbl(xf(std::cos(latitude)) * p);
    double s = dbl(xf(std::sin(latitude)) * std::sin(dec) + cp);
    // Rounding can push the sine of an object near the zenith or the
    // nadir past 1; held to the sphere, it shows 90 degrees exactly.
    if (s > 1)
        s = 1;
    if (s < -1)
        s = -1;

    // Sine of the azimuth, x = n / c, where c = sqrt(1 - s*s) is the
    // cosine of the altitude.  At the zenith or the nadir c is zero: an
    // object off the meridian stands due east or west (x = +-1, as n / 0
    // held to [-1, 1] says); one on the meridian has no azimuth, shown as 0.
    double n = dbl(xf(std::sin(h)) * -std::cos(dec));
    double c = std::sqrt(dbl(xf(1) - xf(s) * s));
    double zaz = 0;
    if (c != 0 || n != 0) {
        double x = c == 0 ? (n > 0 ? 1 : -1) : dbl(xf(n) / c);
        if (x > 1)
            x = 1;
        if (x < -1)
            x = -1;
        double theta = std::acos(x);
        // Over the northern half of the horizon the azimuth is
        // pi/2 - theta, elsewhere pi/2 + theta.
        double qa = dbl(xf(std::cos(latitude)) * std::sin(dec));
        double qb = dbl(xf(std::sin(latitude)) * p);
        if (qa > qb)
            theta = -theta;
        zaz = pfmod(dbl(xf(theta) + halfpi), twopi);
    }

    *ha = h;
    *alt = std::asin(s);
    *az = zaz;
}

void praltaz(text &t, double ra, double dec)
{
    double h, alt, az;
    horizon(ra, dec, &h, &alt, &az);
    showhourangle(t, h);
    showaltitude(t, alt);
    showazimuth(t, az);
}

} // namespace skyfix
