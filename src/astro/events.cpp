// The search for an object's rising, transit and setting on a day, and
// the Sun's twilight.
#include "astro/events.hpp"

#include <cmath>

#include "astro/astro.hpp"
#include "astro/frame.hpp"
#include "astro/observed.hpp"

namespace skyfix {

namespace {

// The moments are found to this, in days: 5 ms, a two-hundredth of the
// second to which they are shown.
constexpr double tolerance = 0.005 / 86400;

// The hour angle's rate, radians a day, for the first guesses: a star's
// (the sidereal day), the Sun's, the Moon's on the average.
constexpr double starrate = twopi * 1.00273781191135448;
constexpr double sunrate = twopi;
constexpr double moonrate = twopi * 0.9661;

// The span of days around the day that the search may look at: the
// culminations that bracket the day lie within about half a lunar day of
// it, 0.52 d; and near one, the search for the true extreme looks half an
// hour further.
constexpr double before = 0.75, after = 1.75;

// Near a culmination whose altitude comes this close to a level, the
// search looks for the altitude's true extreme, which the body's own
// motion moves off the culmination: for the Moon, whose declination
// changes by up to 7 degrees a day, by half an hour or more at high
// latitudes, the extreme lying higher (or lower) by up to some
// arcminutes; for the other objects by far less.
constexpr double moongraze = 0.01;          // radians, 34'
constexpr double graze = 0.0006;            // radians, 2'
constexpr double vertexstep = 0.5 / 24;     // days

// The object followed through the day: its places, without air, and how
// many were computed.
struct track {
    const object &o;
    site s;
    const span *sp;
    where status = where::ok;
    int evaluations = 0;
};

bool at(track &k, double t, sight *p)
{
    k.evaluations++;
    where w = place(k.o, t, k.s, k.sp, p);
    if (w != where::ok) {
        k.status = w;
        return false;
    }
    return true;
}

// An angle brought into [-pi, pi].
double wrap(double a)
{
    return std::remainder(a, twopi);
}

// A culmination: the moment the hour angle is 0 (upper) or pi (lower),
// and, where the altitude's extreme lies off it (the Moon), the extreme.
struct culmination {
    double t;
    sight p;            // the place at t
    bool upper;
    double tx;          // the altitude's extreme: its moment
    sight px;           // and the place there
};

// Finds the moment near t at which the hour angle is h, 0 or pi, by
// Newton's method with the rate w.  A step is held to a tenth of a day,
// and an hour angle that does not settle (an object at a pole of the
// sky) leaves the last moment tried.
bool culminate(track &k, double t, double h, double w, culmination *c)
{
    sight p;
    for (int i = 0; i < 12; i++) {
        if (!at(k, t, &p))
            return false;
        double step = wrap(p.ha - h) / w;
        step = std::fmax(-0.1, std::fmin(0.1, step));
        t -= step;
        if (std::fabs(step) < tolerance)
            break;
    }
    c->t = t;
    c->p = p;
    c->upper = h == 0;
    c->tx = t;
    c->px = p;
    return true;
}

// The level of rising and setting for the object at the place p: the
// Sun's and the Moon's centres stand their semidiameter lower.
double horizonlevel(const object &o, double r0, const sight &p)
{
    if (o.k == kind::body && o.b == body::sun)
        return -r0 - sunsemidiameter;
    if (o.k == kind::body && o.b == body::moon)
        return -r0 - p.sd;
    return -r0;
}

// The altitude's true extreme near a culmination: the vertex of the
// parabola through the altitudes half an hour before, at, and after it.
bool extreme(track &k, culmination *c)
{
    sight a, b;
    if (!at(k, c->t - vertexstep, &a) || !at(k, c->t + vertexstep, &b))
        return false;
    double den = a.alt - 2 * c->p.alt + b.alt;
    if (den == 0)
        return true;
    double u = 0.5 * (a.alt - b.alt) / den;  // in steps from c->t
    u = std::fmax(-1.0, std::fmin(1.0, u));
    c->tx = c->t + u * vertexstep;
    return at(k, c->tx, &c->px);
}

// The moment in (a.tx, b.tx) at which the altitude crosses a level, given
// that it lies on different sides of it at the two: from an estimate that
// is exact for a fixed star (the sine of the altitude is a constant plus
// a multiple of the cosine of the hour angle, which runs straight from one
// culmination to the next), by Newton's method with the altitude's rate,
// w cos(latitude) sin(azimuth), kept inside the bracket by false position.
template <typename level>
bool cross(track &k, const culmination &a, const culmination &b, double w,
           level lv, double *t)
{
    double lo = a.tx, hi = b.tx;
    double flo = a.px.alt - lv(a.px), fhi = b.px.alt - lv(b.px);

    double sa = std::sin(a.px.alt), sb = std::sin(b.px.alt);
    double c = (sa + sb) / 2, d = (sa - sb) / 2;
    double x = d != 0 ? (std::sin(lv(a.px)) - c) / d : 0;
    double u = std::acos(std::fmax(-1.0, std::fmin(1.0, x))) / pi;
    double tt = lo + (hi - lo) * u;

    double coslat = std::cos(k.s.lat);
    for (int i = 0; i < 40; i++) {
        sight p;
        if (!at(k, tt, &p))
            return false;
        double f = p.alt - lv(p);
        if ((f < 0) == (flo < 0)) {
            lo = tt;
            flo = f;
        } else {
            hi = tt;
            fhi = f;
        }
        double rate = w * coslat * std::sin(p.az);
        double next = rate != 0 ? tt - f / rate : lo - 1;
        if (!(next > lo && next < hi))
            next = (lo * fhi - hi * flo) / (fhi - flo);
        if (std::fabs(next - tt) < tolerance || hi - lo < tolerance) {
            *t = next;
            return true;
        }
        tt = next;
    }
    *t = tt;
    return true;
}

// The crossings of a level within [jd0, jd0 + 1), between each pair of
// culminations.
template <typename level>
bool crossall(track &k, const culmination *c, int n, double w, double jd0,
              level lv, crossings *out)
{
    for (int i = 0; i + 1 < n; i++) {
        const culmination &a = c[i], &b = c[i + 1];
        double fa = a.px.alt - lv(a.px), fb = b.px.alt - lv(b.px);
        if ((fa < 0) == (fb < 0)) {
            if (a.tx >= jd0 && a.tx < jd0 + 1)
                out->above = fa >= 0;
            continue;
        }
        double t;
        if (!cross(k, a, b, w, lv, &t))
            return false;
        if (t >= jd0 && t < jd0 + 1 && out->n < crossings::room) {
            out->jd[out->n] = t;
            out->up[out->n] = fb >= 0;
            out->n++;
        }
        if (a.tx >= jd0 && a.tx < jd0 + 1)
            out->above = fa >= 0;
    }
    return true;
}

} // namespace

where events(const object &o, const site &s, double r0, double jd0,
             almanac *a)
{
    *a = almanac{};
    span sp;
    track k{o, s, nullptr};
    k.s.phpa = 0;  // the search follows the geometric altitude
    if (o.k != kind::date) {
        if (!(jd0 >= firstjd && jd0 < lastjd))
            return where::years;
        setspan(jd0 - before, jd0 + after,
                o.k == kind::body && o.b == body::moon, &sp);
        k.sp = &sp;
    }

    double w = starrate;
    if (o.k == kind::body && o.b == body::sun)
        w = sunrate;
    if (o.k == kind::body && o.b == body::moon)
        w = moonrate;

    // The culminations from the last at or before the day's start to the
    // first at or after its end, each from the last by half a turn of the
    // hour angle at the rate between the last two.
    constexpr int room = 8;
    culmination c[room];
    int n = 0;
    sight p;
    if (!at(k, jd0, &p))
        return k.status;
    double h = p.ha >= pi ? pi : 0;
    double t = jd0 - (p.ha - h) / w;
    for (int tries = 0;; tries++) {
        if (!culminate(k, t, h, w, &c[0]))
            return k.status;
        if (c[0].t <= jd0 || tries == 3)
            break;
        h = pi - h;
        t = c[0].t - pi / w;
    }
    n = 1;
    for (int tries = 0; c[n - 1].t < jd0 + 1 && n < room && tries < 16;
         tries++) {
        h = pi - h;
        if (!culminate(k, c[n - 1].t + pi / w, h, w, &c[n]))
            return k.status;
        if (c[n].t > c[n - 1].t + 0.1) {
            w = pi / (c[n].t - c[n - 1].t);
            n++;
        } else {
            w *= 0.9;  // a culmination found twice: the rate was too high
            h = pi - h;
        }
    }

    // Near a level, the altitude's true extreme.
    auto rise = [&](const sight &q) { return horizonlevel(o, r0, q); };
    bool sun = o.k == kind::body && o.b == body::sun;
    double margin = o.k == kind::body && o.b == body::moon ? moongraze : graze;
    for (int i = 0; i < n; i++) {
        bool near = std::fabs(c[i].p.alt - rise(c[i].p)) < margin;
        for (int j = 0; sun && j < ntwilights; j++)
            near = near || std::fabs(c[i].p.alt - twilights[j]) < margin;
        if (near && !extreme(k, &c[i]))
            return k.status;
    }

    if (!crossall(k, c, n, w, jd0, rise, &a->horizon))
        return k.status;
    for (int j = 0; sun && j < ntwilights; j++) {
        double level = twilights[j];
        auto depth = [level](const sight &) { return level; };
        if (!crossall(k, c, n, w, jd0, depth, &a->twilight[j]))
            return k.status;
    }

    for (int i = 0; i < n && a->ntransits < 2; i++) {
        if (!c[i].upper || c[i].t < jd0 || c[i].t >= jd0 + 1)
            continue;
        a->transit[a->ntransits] = c[i].t;
        a->transitalt[a->ntransits] =
            s.phpa != 0 ? refract(c[i].p.alt, s.phpa, s.tc) : c[i].p.alt;
        a->ntransits++;
    }
    a->evaluations = k.evaluations;
    return where::ok;
}

double horizonrefraction(double phpa, double tc)
{
    if (phpa == 0)
        return 0;
    // refract rises with the geometric altitude: halve the interval in
    // which it passes 0, from 5 degrees below the horizon to the horizon.
    double lo = -5 * rad, hi = 0;
    for (int i = 0; i < 60; i++) {
        double mid = (lo + hi) / 2;
        if (refract(mid, phpa, tc) < 0)
            lo = mid;
        else
            hi = mid;
    }
    return -(lo + hi) / 2;
}

} // namespace skyfix
