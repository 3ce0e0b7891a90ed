// The Moon's phase: the fraction of its disc lit, its elongation from the
// Sun and the moments of its principal phases, on the bodies' full model.
#include "astro/phase.hpp"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "angles.hpp"
#include "astro/bodyplace.hpp"
#include "astro/frame.hpp"
#include "defaults.hpp"

namespace skyfix {

namespace {

// A quarter of a turn: the elongations of the principal phases are its
// multiples.
constexpr double quarterturn = ERFA_DPI / 2;

// The elongation's mean rate, radians a day: a turn in a synodic month of
// 29.530589 days.
constexpr double meanrate = ERFA_D2PI / 29.530589;

// The bracket's step, days: the elongation grows by at most 15 degrees in
// it, so it passes at most one principal phase.
constexpr double step = 1.0;

// The elongation's slowest rate, radians a day, with some room: the
// Moon's slowest 11.8 degrees a day less the Sun's fastest 1.02.
constexpr double slowrate = 10 * rad;

// Where the search ends: a bracket is refined until it is this narrow,
// days (0.0086 s), or its guess lies within 2e-8 rad of the phase's
// elongation (some 0.008 s at the elongation's slowest).
constexpr double narrow = 1e-7;
constexpr double flat = 2e-8;

// The rounds of false position are bounded: Illinois's halving makes each
// few rounds at least halve the bracket, so that from a day wide it is
// done in well under 60 (the search takes 3 to 6).
constexpr int maxrounds = 60;

// A look back for a principal phase just passed: the elongation grows by
// at most 15 degrees in a day, and by at least 10.8 in a day and a half.
constexpr double lookpast = 16 * rad;
constexpr double lookback = 1.5;

// The directions of the Moon and the Sun and their distances (au), from
// the frame's observer.
int sights(frame &f, double m[3], double *dm, double s[3], double *ds)
{
    if (bodysight(body::moon, f, m, dm) != 0 ||
        bodysight(body::sun, f, s, ds) != 0)
        return 1;
    return 0;
}

// How far on the orbit of a search runs: the fourth phase comes at most
// 33.2 days after the moment (four quarters at the slowest, 8.3 days
// each), and the bracket may step a day beyond.
constexpr double reachfirst = 10;
constexpr double reachfour = 36;

// The elongation at a moment, with no check of the years; on the orbit o
// where it holds the moment, else on a frame of its own.
int elongation(double jd, const orbit *o, double *moon, double *sun,
               double *elong)
{
    frame f;
    if (o != nullptr && jd >= o->jd[0] && jd <= o->jd[2])
        orbitframe(*o, jd, &f);
    else
        setgeocentre(jd, &f);
    double m[3], s[3], dm, ds;
    if (sights(f, m, &dm, s, &ds) != 0)
        return 1;
    // The GCRS's axes are the ICRS's: to the mean ecliptic and equinox of
    // the date, then on along it by the nutation in longitude.
    double rm[3][3], em[3], es[3], dpsi, deps;
    eraEcm06(f.tt1, f.tt2, rm);
    eraRxp(rm, m, em);
    eraRxp(rm, s, es);
    eraNut00b(f.tt1, f.tt2, &dpsi, &deps);
    *moon = turn(std::atan2(em[1], em[0]) + dpsi);
    *sun = turn(std::atan2(es[1], es[0]) + dpsi);
    *elong = turn(*moon - *sun);
    return 0;
}

// How far the elongation at jd is past quarter q, radians in [-pi, pi):
// negative before the phase, positive after it, growing through it.
int gap(double jd, const orbit *o, int q, double *g)
{
    double moon, sun, e;
    if (elongation(jd, o, &moon, &sun, &e) != 0)
        return 1;
    double d = std::remainder(e - q * quarterturn, ERFA_D2PI);
    *g = d >= ERFA_DPI ? d - ERFA_D2PI : d;
    return 0;
}

// The moment in [lo, hi] at which quarter q is reached, given that the
// elongation is short of it at lo (glo < 0) and not at hi (ghi >= 0): by
// false position, halving the value at an end that stays twice
// (Illinois).
int refine(const orbit *o, int q, double lo, double glo, double hi, double ghi,
           double *t)
{
    int side = 0;
    double c = lo;
    for (int round = 0; round < maxrounds; round++) {
        c = hi - ghi * (hi - lo) / (ghi - glo);
        double g;
        if (gap(c, o, q, &g) != 0)
            return 1;
        if (std::fabs(g) < flat)
            break;
        if (g < 0) {
            lo = c;
            glo = g;
            if (side < 0)
                ghi /= 2;
            side = -1;
        } else {
            hi = c;
            ghi = g;
            if (side > 0)
                glo /= 2;
            side = 1;
        }
        if (hi - lo < narrow)
            break;
    }
    *t = c;
    return 0;
}

// The moment after a at which quarter q is reached, its elongation at a
// being short of it by short (0 to pi/2 and a little): bracketed by steps,
// then refined.  The first step goes to the estimate at the mean rate;
// from there the next, back or on, goes as far as the elongation's
// slowest rate could need, so that the two moments nearly always hold the
// phase; else steps of a day on.  Returns 2 when the moment would lie
// beyond the full model's years.
int reach(const orbit *o, double a, int q, double short_, double *t)
{
    double lo = a, glo = -short_, hi = a + short_ / meanrate, ghi = 0;
    if (hi >= lastjd)
        hi = lastjd;
    if (gap(hi, o, q, &ghi) != 0)
        return 1;
    if (ghi >= 0) {
        // Past it: back, but not before a.
        double m = hi - ghi / slowrate;
        double gm;
        if (m > a) {
            if (gap(m, o, q, &gm) != 0)
                return 1;
            (gm < 0 ? lo : hi) = m;
            (gm < 0 ? glo : ghi) = gm;
        }
    } else if (hi < lastjd) {
        // Short of it: on.
        lo = hi;
        glo = ghi;
        hi = lo - glo / slowrate;
        if (hi >= lastjd)
            hi = lastjd;
        if (gap(hi, o, q, &ghi) != 0)
            return 1;
    }
    while (ghi < 0) {
        if (hi >= lastjd)
            return 2;
        lo = hi;
        glo = ghi;
        hi = lo + step < lastjd ? lo + step : lastjd;
        if (gap(hi, o, q, &ghi) != 0)
            return 1;
    }
    if (refine(o, q, lo, glo, hi, ghi, t) != 0)
        return 1;
    return *t < lastjd ? 0 : 2;
}

}  // namespace

outcome moonlit(double jd, const site *s, double *i, double *k)
{
    if (!inyears(jd))
        return outcome::years;
    frame f;
    if (s != nullptr)
        setframe(jd, s->lat, s->lon, &f);
    else
        setgeocentre(jd, &f);
    double m[3], sn[3], dm, ds;
    if (sights(f, m, &dm, sn, &ds) != 0)
        return outcome::failed;
    // From the Moon: the Sun, and the observer.
    double tosun[3], toobs[3];
    for (int c = 0; c < 3; c++) {
        tosun[c] = ds * sn[c] - dm * m[c];
        toobs[c] = -dm * m[c];
    }
    *i = eraSepp(tosun, toobs);
    *k = (1 + std::cos(*i)) / 2;
    return outcome::ok;
}

outcome longitudes(double jd, double *moon, double *sun, double *elong)
{
    if (!inyears(jd))
        return outcome::years;
    if (elongation(jd, nullptr, moon, sun, elong) != 0)
        return outcome::failed;
    return outcome::ok;
}

// The first principal phase after jd, whose elongation is e, on the orbit
// o: as nextphase.
static outcome first(const orbit *o, double jd, double e, int *q, double *t)
{
    int n = static_cast<int>(std::floor(e / quarterturn)) + 1;
    *q = n % nquarters;
    switch (reach(o, jd, *q, n * quarterturn - e, t)) {
    case 0:
        return outcome::ok;
    case 2:
        return outcome::years;
    default:
        return outcome::failed;
    }
}

outcome nextphase(double jd, int *q, double *t)
{
    if (!inyears(jd))
        return outcome::years;
    orbit o;
    setorbit(jd, jd + reachfirst, &o);
    double moon, sun, e;
    if (elongation(jd, &o, &moon, &sun, &e) != 0)
        return outcome::failed;
    return first(&o, jd, e, q, t);
}

outcome moonphase(double jd, const site &s, lunar *l)
{
    if (outcome o = moonlit(jd, &s, &l->i, &l->k); o != outcome::ok)
        return o;
    // One orbit for the whole search, from the look back for a phase just
    // passed to the fourth phase ahead.
    orbit o;
    setorbit(jd - lookback, jd + reachfour, &o);
    double moon, sun;
    if (elongation(jd, &o, &moon, &sun, &l->elong) != 0)
        return outcome::failed;

    // The next four, each from the one before, as far as the years go.
    int q = 0;
    double t = 0;
    l->n = 0;
    switch (first(&o, jd, l->elong, &q, &t)) {
    case outcome::ok:
        break;
    case outcome::years:
        t = lastjd;
        break;
    default:
        return outcome::failed;
    }
    for (int j = 0; j < nquarters; j++)
        l->quarter[j] = (q + j) % nquarters;
    while (t < lastjd) {
        l->jd[l->n] = t;
        if (++l->n == nquarters)
            break;
        int r = reach(&o, t, l->quarter[l->n], quarterturn, &t);
        if (r == 1)
            return outcome::failed;
        if (r == 2)
            break;
    }

    // The name: the principal phase within a day either side, else the
    // stretch that the elongation lies in.
    int before =
        static_cast<int>(std::floor(l->elong / quarterturn)) % nquarters;
    l->name = 2 * before + 1;
    if (l->n > 0 && l->jd[0] - jd <= 1) {
        l->name = 2 * l->quarter[0];
    } else if (l->elong - before * quarterturn < lookpast) {
        double a = jd - lookback, ga, gb, tp;
        if (gap(a, &o, before, &ga) != 0 || gap(jd, &o, before, &gb) != 0)
            return outcome::failed;
        if (ga < 0 && gb >= 0) {
            if (refine(&o, before, a, ga, jd, gb, &tp) != 0)
                return outcome::failed;
            if (jd - tp <= 1)
                l->name = 2 * before;
        }
    }
    return outcome::ok;
}

}  // namespace skyfix
