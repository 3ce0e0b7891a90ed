// skyfix's side of the comparison: the program's own computations, on the
// triples that its option handling would make.
#include "model.hpp"

#include "astro/astro.hpp"
#include "astro/sky.hpp"
#include "input/input.hpp"

namespace accuracy {

triple to_triple(double value)
{
    triple t{};
    skyfix::float_to_3_longs(static_cast<float>(value), &t.u, &t.m, &t.s);
    return t;
}

view skyfix_view(const request &rq)
{
    using namespace skyfix;
    view v{};
    v.jd = julian(rq.yr, rq.mo, rq.day, rq.time.u, rq.time.m, rq.time.s,
                  rq.tz, 0);
    double gst = sidereal(v.jd);
    double ra, dec, decdeg;
    equatorial(rq.ra.u, rq.ra.m, rq.ra.s, rq.dec.u, rq.dec.m, rq.dec.s, &ra,
               &dec, &decdeg);
    horizon(ra, dec, gst, toradians(rq.lat.u, rq.lat.m, rq.lat.s),
            toradians(rq.lon.u, rq.lon.m, rq.lon.s), &v.ha, &v.alt, &v.az);
    return v;
}

namespace {

// The full model's place of an object for the request's moment and site,
// with no air (a run without -r).
int full(const request &rq, const skyfix::object &o, view *v)
{
    using namespace skyfix;
    v->jd = julian(rq.yr, rq.mo, rq.day, rq.time.u, rq.time.m, rq.time.s,
                   rq.tz, 0);
    site s;
    s.lat = toradians(rq.lat.u, rq.lat.m, rq.lat.s);
    s.lon = toradians(rq.lon.u, rq.lon.m, rq.lon.s);
    position p;
    if (locate(o, v->jd, s, &p) != outcome::ok)
        return 1;
    v->ha = p.ha;
    v->alt = p.alt;
    v->az = p.az;
    v->ra = p.ra;
    v->dec = p.dec;
    return 0;
}

} // namespace

int skyfix_full_view(const request &rq, double epoch, view *v)
{
    using namespace skyfix;
    // In radians as the program turns the values it read (target in
    // driver/report.cpp).
    object o;
    o.k = kind::catalogue;
    o.ra = static_cast<double>(rq.rahours) * 15 * rad;
    o.dec = static_cast<double>(rq.decdegrees) * rad;
    o.epoch = epoch;
    return full(rq, o, v);
}

int skyfix_body_view(const request &rq, int body, view *v)
{
    using namespace skyfix;
    object o;
    o.k = kind::body;
    o.b = static_cast<skyfix::body>(body);
    return full(rq, o, v);
}

} // namespace accuracy
