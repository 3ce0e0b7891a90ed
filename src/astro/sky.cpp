// Where an object stands at a moment, by the model its kind calls for.
#include <cmath>

#include "astro/astro.hpp"
#include "astro/frame.hpp"
#include "astro/observed.hpp"
#include "astro/sky.hpp"

namespace skyfix {

where place(const object &o, double jd, const site &s, const span *sp,
            sight *p)
{
    sight w;
    w.ra = o.ra;
    w.dec = o.dec;
    if (o.k == kind::date) {
        horizon(o.ra, o.dec, sidereal(jd), s.lat, s.lon, &w.ha, &w.alt,
                &w.az);
    } else {
        // The full model's years, or the span that a search was given.
        bool years = jd >= firstjd && jd < lastjd;
        if (sp != nullptr)
            years = jd >= sp->jd[0] && jd <= sp->jd[1];
        if (!years)
            return where::years;
        frame f;
        if (sp != nullptr)
            spanframe(*sp, jd, s.lat, s.lon, &f);
        else
            setframe(jd, s.lat, s.lon, &f);
        if (o.k == kind::catalogue)
            starplace(o.ra, o.dec, o.epoch, f, &w);
        else if (bodyplace(o.b, f, &w) != 0)
            return where::failed;
    }
    if (s.phpa != 0)
        w.alt = refract(w.alt, s.phpa, s.tc);

    *p = w;
    if (!std::isfinite(w.ra) || !std::isfinite(w.dec) ||
        !std::isfinite(w.ha) || !std::isfinite(w.alt) ||
        !std::isfinite(w.az))
        return where::nonumber;
    return where::ok;
}

where locate(const object &o, double jd, const site &s, sight *p)
{
    return place(o, jd, s, nullptr, p);
}

} // namespace skyfix
