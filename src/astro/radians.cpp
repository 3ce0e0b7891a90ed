// An angle in degrees, arcminutes and arcseconds, in radians.
#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

double toradians(std::int32_t d, std::int32_t m, std::int32_t s)
{
    return dbl(((xf(d) + xf(m) / 60) + xf(s) / 3600) * rad);
}

}  // namespace skyfix
