// The search for an object's rising, transit and setting on a day, and
// the Sun's twilight.
#include "astro/events.hpp"

#include <cmath>

#include "astro/astro.hpp"
#include "astro/frame.hpp"
#include "astro/refract.hpp"

namespace skyfix {

namespace {

// The moments are found to this, in days: 5 ms, a two-hundredth of the
// second to which they are shown.
constexpr double tolerance = 0.005 / secondsperday;

// The search samples the object's place every two hours, from two hours
// before the day to two hours after it.  Between two samples its altitude
// turns at most once: its daily circle takes 24 hours (the Moon's 25),
// and the slower changes of its declination and distance add at most one
// more turn, which near a pole can lie anywhere in the day.
constexpr int perday = 12;
constexpr int samples = perday + 3;
constexpr double step = 1.0 / perday;

// A day of another length than 24 hours (a day on which the clocks
// change) stretches the step with it; the search looks at the samples'
// span of days (frame.hpp), a step before the day to a step after it.

// crossall looks at the samples and at most one turn between each two of
// them, and finds at most one crossing between each two of these points.
static_assert(crossings::room >= 2 * samples - 2,
              "room for every crossing that the search can find");

// The object followed through the day: its places without air, and how
// many were computed.
struct track {
    const object &o;
    site s;
    const span *sp;
    outcome status = outcome::ok;
    int evaluations = 0;
};

bool at(track &k, double t, position *p)
{
    k.evaluations++;
    outcome w = place(k.o, t, k.s, k.sp, p);
    if (w != outcome::ok) {
        k.status = w;
        return false;
    }
    return true;
}

// A moment and the object's place then.
struct point {
    double t;
    position p;
};

// How far a level's function lies above 0 at a place: the altitude less
// the level there.
template <typename level>
double above(level lv, const position &p)
{
    return p.alt - lv(p);
}

// The moment in (a.t, b.t) at which the altitude crosses a level, given
// that it lies on different sides of it at the two: false position with
// the Anderson-Bjorck step, which keeps the crossing bracketed and
// converges in a few rounds on a function as smooth as an altitude.
//
// From samples two hours apart it takes 3 to 6 rounds, and at most 14
// over the tens of thousands of crossings of events_test.  The cap of 60
// rounds only guards against a function that would never let the step
// fall below the tolerance: the crossing stays bracketed throughout, and
// after the cap the bracket's middle is taken.
template <typename level>
bool cross(track &k, const point &a, const point &b, level lv, double *t)
{
    // hi is the moment last computed, lo the other end of the bracket.
    double lo = a.t, flo = above(lv, a.p), hi = b.t, fhi = above(lv, b.p);
    for (int i = 0; i < 60; i++) {
        double c = hi - fhi * (hi - lo) / (fhi - flo);
        // Done when the step from the last moment is below the tolerance
        // (it may be below a unit in the last place of a Julian date, and
        // no step at all).
        if (std::fabs(c - hi) < tolerance || std::fabs(hi - lo) < tolerance) {
            *t = std::fmax(std::fmin(lo, hi), std::fmin(std::fmax(lo, hi), c));
            return true;
        }
        if (!(c > std::fmin(lo, hi) && c < std::fmax(lo, hi)))
            c = (lo + hi) / 2;
        position p;
        if (!at(k, c, &p))
            return false;
        double fc = above(lv, p);
        if (fc == 0) {
            *t = c;
            return true;
        }
        if ((fc < 0) != (fhi < 0)) {
            lo = hi;
            flo = fhi;
        } else {
            double m = 1 - fc / fhi;
            flo *= m > 0 ? m : 0.5;
        }
        hi = c;
        fhi = fc;
    }
    *t = (lo + hi) / 2;
    return true;
}

// Near a sample whose altitude is a local extreme of the samples, the
// altitude's true extreme, when it may lie on the other side of the level:
// successive parabolas through three points, each new point at the last
// parabola's vertex, kept between the samples around it.  A parabola
// through samples two hours apart puts the extreme of a daily circle within
// 0.002 of its radius (0.1 degree), so one whose extreme stays half a
// degree on the same side of the level ends the search at once.  Each
// parabola puts the extreme much closer; over the days of events_test the
// search ends within 9 rounds, at a point across the level or within
// turntolerance (a second) of the extreme's moment.  The cap of 12 rounds
// is for a turn so flat that the steps do not shrink; then the level is
// taken as not crossed there (no day of events_test comes near it).
//   Returned: true with *x a moment on the other side of the level; false
//             when the level is not crossed, or with *failed when a place
//             could not be computed
constexpr double turnmargin = 0.5 * rad;               // radians
constexpr double turntolerance = 1.0 / secondsperday;  // days

template <typename level>
bool extreme(track &k, const point &a, const point &m, const point &b, level lv,
             point *x, bool *failed)
{
    point p[3] = {a, m, b};
    double f1 = above(lv, m.p);
    bool high = f1 >= above(lv, a.p);  // a maximum, else a minimum
    for (int i = 0; i < 12; i++) {
        double f0 = above(lv, p[0].p), f2 = above(lv, p[2].p);
        f1 = above(lv, p[1].p);
        // f = f0 + s0 (t - t0) + c (t - t0)(t - t1), extreme at tv.
        double s0 = (f1 - f0) / (p[1].t - p[0].t);
        double s2 = (f2 - f1) / (p[2].t - p[1].t);
        double c = (s2 - s0) / (p[2].t - p[0].t);
        if (c == 0 || (c < 0) != high)
            return false;
        double tv = (p[0].t + p[1].t) / 2 - s0 / (2 * c);
        tv = std::fmax(a.t, std::fmin(b.t, tv));
        double fv = f0 + s0 * (tv - p[0].t) + c * (tv - p[0].t) * (tv - p[1].t);
        if ((fv < 0) == (f1 < 0) && std::fabs(fv) > turnmargin)
            return false;
        if (std::fabs(tv - p[1].t) < turntolerance)
            return false;
        point q;
        q.t = tv;
        if (!at(k, tv, &q.p)) {
            *failed = true;
            return false;
        }
        double fq = above(lv, q.p);
        if ((fq < 0) != (f1 < 0)) {
            *x = q;
            return true;
        }
        // The three points around the extreme: q and its neighbours.
        if (high ? fq > f1 : fq < f1) {
            if (q.t < p[1].t)
                p[2] = p[1];
            else
                p[0] = p[1];
            p[1] = q;
        } else if (q.t < p[1].t) {
            p[0] = q;
        } else {
            p[2] = q;
        }
    }
    return false;
}

// The crossings of a level within [jd0, jd1), from the samples.
template <typename level>
bool crossall(track &k, const point *s, double jd0, double jd1, level lv,
              crossings *out)
{
    // The points at which the altitude lies on one side of the level or
    // the other: the samples, and where a turn of the altitude between
    // them crosses the level, the turn.
    point pts[2 * samples];
    int n = 0;
    for (int i = 0; i < samples; i++) {
        if (i > 0 && i + 1 < samples) {
            double fa = above(lv, s[i - 1].p), fm = above(lv, s[i].p),
                   fb = above(lv, s[i + 1].p);
            bool turning = (fm >= fa && fm >= fb) || (fm <= fa && fm <= fb);
            if (turning && (fa < 0) == (fm < 0) && (fb < 0) == (fm < 0)) {
                point x;
                bool failed = false;
                if (extreme(k, s[i - 1], s[i], s[i + 1], lv, &x, &failed)) {
                    // The turn and the sample, in the order of time.
                    if (x.t < s[i].t) {
                        pts[n++] = x;
                        pts[n++] = s[i];
                    } else {
                        pts[n++] = s[i];
                        pts[n++] = x;
                    }
                    continue;
                }
                if (failed)
                    return false;
            }
        }
        pts[n++] = s[i];
    }

    for (int i = 0; i + 1 < n; i++) {
        const point &a = pts[i], &b = pts[i + 1];
        double fa = above(lv, a.p), fb = above(lv, b.p);
        if (a.t >= jd0 && a.t < jd1)
            out->above = fa >= 0;
        if ((fa < 0) == (fb < 0))
            continue;
        double t;
        if (!cross(k, a, b, lv, &t))
            return false;
        if (t >= jd0 && t < jd1 && out->n < crossings::room) {
            out->jd[out->n] = t;
            out->up[out->n] = fb >= 0;
            out->n++;
        }
    }
    return true;
}

// The level of rising and setting for the object at the place p: the
// Sun's and the Moon's centres stand their semidiameter lower.
double horizonlevel(const object &o, double r0, const position &p)
{
    if (is(o, body::sun))
        return -r0 - sunsemidiameter;
    if (is(o, body::moon))
        return -r0 - p.sd;
    return -r0;
}

// The moment in (a.t, b.t) at which the hour angle passes 0, given that it
// does so between them: Newton's method with the rate between them.  The
// rate changes little within two hours, and one or two rounds reach the
// tolerance (over events_test's days); after the cap of 12 the last
// moment is taken.
bool transit(track &k, const point &a, const point &b, point *x)
{
    double rise = b.p.ha - a.p.ha + twopi;  // passing 2 pi
    double w = rise / (b.t - a.t);
    double t = a.t + (twopi - a.p.ha) / w;
    position p;
    for (int i = 0; i < 12; i++) {
        t = std::fmax(a.t, std::fmin(b.t, t));
        if (!at(k, t, &p))
            return false;
        double d = std::remainder(p.ha, twopi) / w;
        t -= d;
        if (std::fabs(d) < tolerance)
            break;
    }
    x->t = t;
    x->p = p;
    return true;
}

}  // namespace

outcome events(const object &o, const site &s, double jd0, double len,
               almanac *a)
{
    double jd1 = jd0 + len, st = len * step;
    *a = almanac{};
    span sp;
    track k{o, s, nullptr};
    k.s.phpa = 0;  // the search follows the geometric altitude
    if (o.k != kind::date) {
        if (!inyears(jd0))
            return outcome::years;
        setspan(jd0 - st, jd0 + len + st, is(o, body::moon), &sp);
        k.sp = &sp;
    }
    double r0 = s.air ? horizonrefraction(s.phpa, s.tc) : stdrefraction;

    point smp[samples];
    for (int i = 0; i < samples; i++) {
        smp[i].t = i == samples - 1 ? jd0 + len + st : jd0 - st + i * st;
        if (!at(k, smp[i].t, &smp[i].p))
            return k.status;
    }

    auto rise = [&](const position &q) { return horizonlevel(o, r0, q); };
    if (!crossall(k, smp, jd0, jd1, rise, &a->horizon))
        return k.status;
    a->twilights = is(o, body::sun);
    for (int j = 0; a->twilights && j < ntwilights; j++) {
        double level = twilights[j];
        auto depth = [level](const position &) { return level; };
        if (!crossall(k, smp, jd0, jd1, depth, &a->twilight[j]))
            return k.status;
    }

    // The upper transits: where the hour angle passes from below 2 pi to
    // above 0 between two samples.
    for (int i = 0; i + 1 < samples && a->ntransits < 2; i++) {
        if (!(smp[i].p.ha >= pi && smp[i + 1].p.ha < pi))
            continue;
        point x;
        if (!transit(k, smp[i], smp[i + 1], &x))
            return k.status;
        if (x.t < jd0 || x.t >= jd1)
            continue;
        a->transit[a->ntransits] = x.t;
        a->transitalt[a->ntransits] =
            s.phpa != 0 ? refract(x.p.alt, s.phpa, s.tc) : x.p.alt;
        a->ntransits++;
    }
    a->evaluations = k.evaluations;
    return outcome::ok;
}

}  // namespace skyfix
