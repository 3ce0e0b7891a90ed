// The object's right ascension and declination in radians.
#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

void equatorial(std::int32_t h, std::int32_t m, std::int32_t s, std::int32_t d,
                std::int32_t dm, std::int32_t ds, double *ra, double *dec,
                double *decdeg)
{
    // Degrees first, then divided by 180 and multiplied by pi.
    double rdeg = dbl(xf(h) * 15 + xf(m) / 4 + xf(s) / 240);
    double ddeg = dbl(xf(d) + xf(dm) / 60 + xf(ds) / 3600);
    *ra = dbl(xf(rdeg) / 180 * pi);
    *dec = dbl(xf(ddeg) / 180 * pi);
    *decdeg = ddeg;
}

}  // namespace skyfix
