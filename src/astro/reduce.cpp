// Whole parts and remainders: aint and pfmod.
#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

double aint(double x)
{
    return static_cast<double>(i32(xf(x)));
}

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

}  // namespace skyfix
