// Where an object stands at a moment, by the model its kind calls for.
#include "astro/sky.hpp"

#include <cmath>

#include "astro/astro.hpp"
#include "astro/bodyplace.hpp"
#include "astro/catalogue.hpp"
#include "astro/frame.hpp"
#include "astro/recall.hpp"
#include "astro/refract.hpp"

namespace skyfix {

// place's work, with the frame of the moment kept in kept when given.
static outcome placekept(const object &o, double jd, const site &s,
                         const span *sp, recall *kept, position *p)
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
        frame made;
        frame *f = &made;
        if (sp != nullptr) {
            spanframe(*sp, jd, s.lat, s.lon, &made);
        } else if (kept != nullptr && kept->held && kept->jd == jd &&
                   kept->lat == s.lat && kept->lon == s.lon) {
            // Taken where it is kept: the places below only read a frame.
            f = &kept->f;
        } else {
            if (kept != nullptr && kept->following)
                courseframe(kept->c, jd, s.lat, s.lon, &made);
            else
                setframe(jd, s.lat, s.lon, &made);
            if (kept != nullptr) {
                kept->held = true;
                kept->jd = jd;
                kept->lat = s.lat;
                kept->lon = s.lon;
                kept->f = made;
                kept->made++;
            }
        }
        if (o.k == kind::catalogue)
            starsight(o.ra, o.dec, o.epoch, *f, &w);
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
    return placekept(o, jd, s, sp, nullptr, p);
}

outcome locate(const object &o, double jd, const site &s, position *p,
               recall *kept)
{
    return placekept(o, jd, s, nullptr, kept, p);
}

void follow(const object &o, double jd, double step, long count, recall *kept)
{
    // Each point serves four moments or more, and the first eight are
    // paid for by sixteen.
    kept->following = o.k != kind::date && step > 0 &&
                      step * 4 <= course::gap && count >= 2L * course::points;
    if (kept->following)
        setcourse(jd, is(o, body::moon), &kept->c);
}

void unfollow(recall *kept)
{
    // The frame kept refers to the course's points.
    if (kept->following)
        kept->held = false;
    kept->following = false;
}

}  // namespace skyfix
