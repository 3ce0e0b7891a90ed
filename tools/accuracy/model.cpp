// skyfix's side of the comparison: the run state is filled as the program's
// option handling would fill it, then the program's own computations run.
#include "model.hpp"

#include "extended.hpp"
#include "astro/astro.hpp"
#include "driver/state.hpp"
#include "input/input.hpp"

namespace accuracy {

namespace {

constexpr double rad = 0.017453292519943295;
constexpr double pi = 3.141592653589793;

// units + minutes/60 + seconds/3600, left to right, in the extended format.
skyfix::xf join(triple t, double per_minute, double per_second)
{
    using skyfix::xf;
    return (xf(t.u) + xf(t.m) / per_minute) + xf(t.s) / per_second;
}

} // namespace

triple to_triple(double value)
{
    triple t{};
    skyfix::float_to_3_longs(static_cast<float>(value), &t.u, &t.m, &t.s);
    return t;
}

view skyfix_view(const request &rq)
{
    using skyfix::xf;
    using skyfix::dbl;

    skyfix::mo = rq.mo;
    skyfix::day = rq.day;
    skyfix::yr = rq.yr;
    skyfix::th = rq.time.u;
    skyfix::tm = rq.time.m;
    skyfix::ts = rq.time.s;
    skyfix::tz = rq.tz;
    skyfix::latitude = dbl(join(rq.lat, 60.0, 3600.0) * rad);
    skyfix::longitude = dbl(join(rq.lon, 60.0, 3600.0) * rad);

    view v{};
    v.jd = skyfix::julian();
    skyfix::sidereal(v.jd);

    // Right ascension in degrees is hours*15 + minutes/4 + seconds/240.
    double ra_deg = dbl((xf(rq.ra.u) * 15.0 + xf(rq.ra.m) / 4.0) +
                        xf(rq.ra.s) / 240.0);
    double dec_deg = dbl(join(rq.dec, 60.0, 3600.0));
    double ra = dbl(xf(ra_deg) / 180.0 * pi);
    double dec = dbl(xf(dec_deg) / 180.0 * pi);
    skyfix::horizon(ra, dec, &v.ha, &v.alt, &v.az);
    return v;
}

} // namespace accuracy
