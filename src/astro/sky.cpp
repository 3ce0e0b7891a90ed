// Where an object stands at a moment, by the model its kind calls for.
#include <cmath>

#include "astro/astro.hpp"
#include "astro/observed.hpp"
#include "astro/sky.hpp"

namespace skyfix {

where locate(const object &o, double jd, const site &s, sight *p)
{
    sight w;
    w.ra = o.ra;
    w.dec = o.dec;
    switch (o.k) {
    case kind::date:
        horizon(o.ra, o.dec, sidereal(jd), s.lat, s.lon, &w.ha, &w.alt,
                &w.az);
        break;
    case kind::catalogue:
        if (!(jd >= firstjd && jd < lastjd))
            return where::years;
        starplace(o.ra, o.dec, o.epoch, jd, s.lat, s.lon, &w);
        break;
    case kind::body:
        if (!(jd >= firstjd && jd < lastjd))
            return where::years;
        if (bodyplace(o.b, jd, s.lat, s.lon, &w) != 0)
            return where::nowhere;
        break;
    }
    if (s.phpa != 0)
        w.alt = refract(w.alt, s.phpa, s.tc);

    if (!std::isfinite(w.ra) || !std::isfinite(w.dec) ||
        !std::isfinite(w.ha) || !std::isfinite(w.alt) ||
        !std::isfinite(w.az))
        return where::nowhere;
    *p = w;
    return where::ok;
}

} // namespace skyfix
