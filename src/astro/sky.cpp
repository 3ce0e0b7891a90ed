// Where an object stands at a moment, by the model its kind calls for.
#include "astro/sky.hpp"

#include <cmath>

#include "astro/astro.hpp"
#include "astro/bodyplace.hpp"
#include "astro/catalogue.hpp"
#include "astro/frame.hpp"
#include "astro/refract.hpp"

namespace skyfix {

// place's work, with the frame kept in h when one is given (and no span).
static outcome placein(const object &o, double jd, const site &s,
                       const span *sp, position *p, heldframe *h)
{
    position w;
    w.ra = o.ra;
    w.dec = o.dec;
    if (o.k == kind::date) {
        horizon(o.ra, o.dec, sidereal(jd), s.lat, s.lon, &w.ha, &w.alt, &w.az);
    } else {
        // The full model's years, or the span that a search was given.
        bool years =
            sp != nullptr ? jd >= sp->jd[0] && jd <= sp->jd[1] : inyears(jd);
        if (!years)
            return outcome::years;
        // A frame is all the moment and the site: one made for the same
        // three numbers is the same frame.
        frame own;
        frame *f = &own;
        if (sp != nullptr) {
            spanframe(*sp, jd, s.lat, s.lon, f);
        } else if (h == nullptr) {
            setframe(jd, s.lat, s.lon, f);
        } else if (!h->held || h->jd != jd || h->lat != s.lat ||
                   h->lon != s.lon) {
            setframe(jd, s.lat, s.lon, &h->f);
            h->held = true;
            h->jd = jd;
            h->lat = s.lat;
            h->lon = s.lon;
        }
        if (sp == nullptr && h != nullptr)
            f = &h->f;
        if (o.k == kind::catalogue)
            starplace(o.ra, o.dec, o.epoch, *f, &w);
        else if (o.k == kind::star)
            catalogueplace(o.star, *f, &w);
        else if (bodyplace(o.b, *f, &w) != 0)
            return outcome::failed;
    }
    if (s.phpa != 0)
        w.alt = refract(w.alt, s.phpa, s.tc);

    *p = w;
    if (!std::isfinite(w.ra) || !std::isfinite(w.dec) || !std::isfinite(w.ha) ||
        !std::isfinite(w.alt) || !std::isfinite(w.az))
        return outcome::nonumber;
    return outcome::ok;
}

outcome place(const object &o, double jd, const site &s, const span *sp,
              position *p)
{
    return placein(o, jd, s, sp, p, nullptr);
}

outcome locate(const object &o, double jd, const site &s, position *p)
{
    return placein(o, jd, s, nullptr, p, nullptr);
}

outcome locate(const object &o, double jd, const site &s, position *p,
               heldframe *h)
{
    return placein(o, jd, s, nullptr, p, h);
}

}  // namespace skyfix
