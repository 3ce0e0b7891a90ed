// The search for an object's rising, transit and setting on a day, and
// the Sun's twilight.
#include "astro/events.hpp"

#include <cmath>
#include <iterator>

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

// At a pole: |cos lat| below polecos, which a latitude of 90 degrees
// gives (6e-17) and one a second of arc from it does not (5e-6).  There an
// altitude within polenoise (radians) of a level stands on it: the
// declination and the level are given to a second of arc, 5e-6 radians.
constexpr double polecos = 1e-12, polenoise = 1e-12;

// A day of another length than 24 hours (a day on which the clocks
// change) stretches the step with it; the search looks at the samples'
// span of days (frame.hpp), a step before the day to a step after it.

// Near a pole the daily circle is small, and the slower change of a
// body's declination may bring two turns of its altitude between two
// samples, a dip below a level (or a rise above it) with both samples on
// one side.  There the search bounds the altitude between two points on
// one side of a level by its curvature and halves the span where the bound
// reaches the level (dips).  The curvature of the altitude, in radians a
// day squared, is at most polarcurve * |cos lat| + slowcurve: the daily
// circle's, cos lat cos dec w^2 with w the rate of the hour angle (the
// Moon's topocentric circle and the change of its declination within a
// day add a tenth to w^2 = 40), and the change of a body's declination
// rate, below 0.03 (the Moon's).  Beyond polarcos, 86.5 degrees, where the
// Moon's declination changes by up to 0.13 radians a day and the circle's
// rate cos lat w falls toward it.  A span is halved down to minspan, a
// second: a dip shorter than that may be missed.
constexpr double polarcos = 0.06;
constexpr double polarcurve = 60, slowcurve = 0.1;  // radians a day^2
constexpr double minspan = 1.0 / secondsperday;     // days

// The points at which the altitude lies on either side of a level: the
// samples, at most one turn between each two of them, and at most samples
// more found by dips (no more than a few dips happen in a day).
constexpr int maxpoints = 3 * samples;

// crossall finds at most one crossing between each two of its points.
static_assert(crossings::room >= maxpoints - 1,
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

// Between two points a and b on one side of a level, the points on its
// other side where the altitude dips through it and back: where the
// altitude's curvature bound curve (radians a day squared) lets it reach
// the level between them, the span is halved, and so on down to minspan.
// Added to pts (in time order) up to maxpoints.
//   Returned: false when a place could not be computed
template <typename level>
bool dips(track &k, const point &a, const point &b, level lv, double curve,
          point *pts, int *n)
{
    double fa = above(lv, a.p), fb = above(lv, b.p), h = b.t - a.t;
    // Below the line between the two by at most curve h^2 / 8.
    if (std::fmin(std::fabs(fa), std::fabs(fb)) > curve * h * h / 8 ||
        h < minspan || *n >= maxpoints)
        return true;
    point m;
    m.t = a.t + h / 2;
    if (!at(k, m.t, &m.p))
        return false;
    if ((above(lv, m.p) < 0) != (fa < 0)) {
        pts[(*n)++] = m;
        return true;
    }
    return dips(k, a, m, lv, curve, pts, n) && dips(k, m, b, lv, curve, pts, n);
}

// The crossings of a level within [jd0, jd1), from the samples; curve
// bounds the altitude's curvature near a pole (dips), else it is 0.
template <typename level>
bool crossall(track &k, const point *s, double jd0, double jd1, level lv,
              double curve, crossings *out)
{
    // The points at which the altitude lies on one side of the level or
    // the other: the samples, and where a turn of the altitude between
    // them crosses the level, the turn.
    point pts[maxpoints];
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

    // Near a pole, the dips between points on one side of the level,
    // within the day.
    if (curve > 0) {
        point all[maxpoints];
        int m = 0;
        for (int i = 0; i < n; i++) {
            const point &a = pts[i];
            if (m < maxpoints)
                all[m++] = a;
            if (i + 1 == n ||
                (above(lv, a.p) < 0) != (above(lv, pts[i + 1].p) < 0) ||
                pts[i + 1].t <= jd0 || a.t >= jd1)
                continue;
            if (!dips(k, a, pts[i + 1], lv, curve, all, &m))
                return false;
        }
        n = m;
        for (int i = 0; i < n; i++)
            pts[i] = all[i];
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

    // Near a pole, the curvature bound for dips (crossall); an object of
    // the date has a fixed declination, and its altitude turns only at its
    // culminations, twelve hours apart.
    double c = std::fabs(std::cos(s.lat));
    double curve =
        o.k != kind::date && c < polarcos ? polarcurve * c + slowcurve : 0;

    auto rise = [&](const position &q) { return horizonlevel(o, r0, q); };
    if (o.k == kind::date && c < polecos) {
        // At a pole an object of the date stands at its declination all
        // day (north; at the south pole at minus it); its computed altitude
        // wanders by rounding alone.  On the level counts as above, as it
        // does for a crossing (crossall).
        double alt = s.lat > 0 ? o.dec : -o.dec;
        a->horizon.above = alt - rise(smp[0].p) >= -polenoise;
    } else if (!crossall(k, smp, jd0, jd1, rise, curve, &a->horizon)) {
        return k.status;
    }
    a->twilights = is(o, body::sun);
    for (int j = 0; a->twilights && j < ntwilights; j++) {
        double level = twilights[j];
        auto depth = [level](const position &) { return level; };
        if (!crossall(k, smp, jd0, jd1, depth, curve, &a->twilight[j]))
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
    a->lastt = smp[samples - 1].t;
    a->last = smp[samples - 1].p;
    return outcome::ok;
}

namespace {

}  // namespace

drift drifts(const object &o, double lat, const position &p)
{
    // clang-format off
    constexpr double fastest[] = {
        0.5 * rad,   // sun (but see below)
        8.6 * rad,   // moon
        2.5 * rad,   // mercury
        1.5 * rad,   // venus
        1.0 * rad,   // mars
        0.3 * rad,   // jupiter
        0.2 * rad,   // saturn
        0.1 * rad,   // uranus
        0.1 * rad,   // neptune
    };
    // clang-format on
    static_assert(std::size(fastest) == std::size(bodynames),
                  "a rate for every body");
    drift d;
    switch (o.k) {
    case kind::date:
        return d;
    case kind::catalogue:
    case kind::star:
        d.slack = 1e-5;  // 2" a day
        d.shift = 1e-5;  // 2"
        return d;
    case kind::body:
        break;
    }
    if (o.b == body::sun) {
        d.rate = 0.3978 * std::cos(p.ra) * 0.9865 * rad;
        d.slack = 0.02 * rad;
        d.acc = 0.01 * rad;
        d.shift = 1e-4;  // 21"
    } else if (o.b == body::moon) {
        // The parallax moves the Moon's declination by about -P (sin lat
        // cos dec - cos lat sin dec cos H), P its horizontal parallax, 53.9'
        // to 61.5': the part that turns with the hour angle is at most
        // P |cos lat| either way; the rest changes only with P, by 7.6' at
        // most, and with the declination, by at most P (0.018) times its
        // change, which the rate takes in.  Second order in P: 1'.
        d.slack = fastest[static_cast<int>(o.b)] * 1.02;
        d.shift = 2.1 * rad * std::fabs(std::cos(lat)) + 0.2 * rad;
    } else {
        d.slack = fastest[static_cast<int>(o.b)];
        d.shift = 2e-4;  // 41"
    }
    return d;
}

namespace {

// The Moon's semidiameter seen from anywhere on the Earth lies within
// these (14.7' at its farthest, 17.1' at its nearest and overhead).
constexpr double moonsdmin = 14.0 / 60 * rad, moonsdmax = 18.0 / 60 * rad;

// What the altitude of the spherical triangle may differ by from the
// place's own (rounding, and the full model's frame): a second of arc.
constexpr double trianglenoise = rad / 3600;

// The declinations (radians) at which an object seen from latitude lat
// can reach an altitude between lo and hi at some hour angle: from *from
// to *to; false when at none.
//   Notes:  At declination d the altitude ranges over the day from
//           |lat + d| - 90 degrees (lower culmination) to 90 degrees -
//           |lat - d| (upper): it reaches lo only where |lat - d| <=
//           90 degrees - lo, and comes down to hi only where |lat + d| <=
//           90 degrees + hi.
bool reach(double lat, double lo, double hi, double *from, double *to)
{
    double a0 = lat - (halfpi - lo), a1 = lat + (halfpi - lo);
    double b0 = -lat - (halfpi + hi), b1 = -lat + (halfpi + hi);
    *from = std::fmax(std::fmax(a0, b0), -halfpi);
    *to = std::fmin(std::fmin(a1, b1), halfpi);
    return *from <= *to;
}

// The days from a place p on within which no level between lo and hi can
// be crossed, its declination drifting as d says, and with both as many
// days before it too: 0 when one can be now, HUGE_VAL when none ever can.
//   Notes:  Where the declination must rise by c to reach the levels, it
//           rises by at most (rate + slack) s + acc s^2 / 2 + shift in s
//           days; the days are the root of that less c.  Where it must
//           fall, the same with -rate.
double quiet(const drift &d, double lat, const position &p, double lo,
             double hi, bool both = false)
{
    double from, to;
    if (!reach(lat, lo - trianglenoise, hi + trianglenoise, &from, &to))
        return HUGE_VAL;
    // The declination from the altitude and azimuth: the place's own, of
    // the date, even where p.dec holds a catalogue's.
    double dec = std::asin(std::fmax(
        -1.0,
        std::fmin(1.0, std::sin(lat) * std::sin(p.alt) +
                           std::cos(lat) * std::cos(p.alt) * std::cos(p.az))));
    double c, b;
    if (dec < from) {
        c = from - dec;
        b = d.rate + d.slack;
    } else if (dec > to) {
        c = dec - to;
        b = -d.rate + d.slack;
    } else {
        return 0;
    }
    if (both)
        b = std::fabs(d.rate) + d.slack;
    c -= d.shift;
    if (c <= 0)
        return 0;
    if (d.acc > 0)
        return (-b + std::sqrt(b * b + 2 * d.acc * c)) / d.acc;
    return b > 0 ? c / b : HUGE_VAL;
}

// Takes the first crossing of c after jd and before end each way into up
// and down.
void firstcrossings(const crossings &c, double jd, double end, ahead *up,
                    ahead *down)
{
    for (int i = 0; i < c.n; i++) {
        ahead *e = c.up[i] ? up : down;
        if (e->found || !(c.jd[i] > jd) || !(c.jd[i] < end))
            continue;
        e->found = true;
        e->jd = c.jd[i];
    }
}

// The overlap of two spans of the search: a second.
constexpr double overlap = 1.0 / secondsperday;

// The shortest span searched: a minute, at the end of the full model's
// years (events may look a step of it beyond).
constexpr double shortest = 1.0 / 1440;

}  // namespace

outcome next(const object &o, const site &s, double jd, upcoming *u)
{
    *u = upcoming{};
    u->twilights = is(o, body::sun);
    double end = jd + aheaddays;
    if (o.k != kind::date && end > lastjd) {
        end = lastjd;
        u->yearsend = true;
    }
    track k{o, s, nullptr};
    k.s.phpa = 0;  // the strides follow the geometric altitude, as events
    double r0 = s.air ? horizonrefraction(s.phpa, s.tc) : stdrefraction;
    // The level of rising and setting, from lo to hi: the Moon's moves
    // with its semidiameter.
    double sd0 = 0, sd1 = 0;
    if (is(o, body::sun)) {
        sd0 = sd1 = sunsemidiameter;
    } else if (is(o, body::moon)) {
        sd0 = moonsdmin;
        sd1 = moonsdmax;
    }
    double lo = -r0 - sd1, hi = -r0 - sd0;

    // The days around the place p, after it (or with both, before it as
    // well) in which no wanted level can be crossed.
    auto calm = [&](const position &p, bool both) {
        drift d = drifts(o, s.lat, p);
        double q = HUGE_VAL;
        if (!u->rise.found || !u->set.found)
            q = quiet(d, s.lat, p, lo, hi, both);
        for (int j = 0; u->twilights && j < ntwilights; j++)
            if (!u->twbegin[j].found || !u->twend[j].found)
                q = std::fmin(
                    q, quiet(d, s.lat, p, twilights[j], twilights[j], both));
        return q;
    };

    double t = jd;
    almanac a;
    while (t < end) {
        if (o.k == kind::date && t > jd)
            break;  // every event there is came within the first day
        if (u->transit.found && u->days > 0 && a.lastt > t) {
            // Pass over the days in which no wanted level can be crossed,
            // from the last span's last sample, a step beyond its end: no
            // new place is needed.
            double q = calm(a.last, false);
            if (calm(a.last, true) >= a.lastt - t && a.lastt + q - t >= 1) {
                u->strides++;
                t = a.lastt + q;
                continue;
            }
        } else if (u->transit.found) {
            // The same from a place at t.
            position p;
            if (!at(k, t, &p))
                return k.status;
            double q = calm(p, false);
            if (q >= 1) {
                u->strides++;
                t += q;
                continue;
            }
        }
        // A span of a day, or what is left of the search; after the first,
        // from a second before the last one's end.
        double t0 = t > jd ? t - overlap : t;
        double len = std::fmax(std::fmin(1.0, end - t0), shortest);
        outcome w = events(o, s, t0, len, &a);
        u->evaluations += a.evaluations;
        if (w != outcome::ok)
            return w;
        if (u->days == 0) {
            u->above =
                a.horizon.n > 0 ? a.horizon.up[0] == false : a.horizon.above;
            for (int j = 0; u->twilights && j < ntwilights; j++) {
                const crossings &c = a.twilight[j];
                u->twabove[j] = c.n > 0 ? !c.up[0] : c.above;
            }
        }
        u->days++;
        firstcrossings(a.horizon, jd, end, &u->rise, &u->set);
        for (int i = 0; i < a.ntransits && !u->transit.found; i++) {
            if (!(a.transit[i] > jd) || !(a.transit[i] < end))
                continue;
            u->transit = ahead{true, a.transit[i], a.transitalt[i]};
        }
        bool done = u->rise.found && u->set.found && u->transit.found;
        for (int j = 0; u->twilights && j < ntwilights; j++) {
            firstcrossings(a.twilight[j], jd, end, &u->twbegin[j],
                           &u->twend[j]);
            done = done && u->twbegin[j].found && u->twend[j].found;
        }
        if (done)
            break;
        t = t0 + len;
    }
    u->evaluations += k.evaluations;
    return outcome::ok;
}

}  // namespace skyfix
