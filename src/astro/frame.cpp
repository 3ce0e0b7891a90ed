// The observer's frame of the full model, computed for a moment or
// interpolated over a span of days, and a catalogue star's place in it.
#include "astro/frame.hpp"

#include <cmath>
#include <cstring>

#include <erfa.h>
#include <erfam.h>

#include "angles.hpp"
#include "astro/catalogue.hpp"
#include "astro/deltat.hpp"
#include "astro/elp.hpp"

namespace skyfix {

namespace {

// The Julian epoch of the ICRS as a catalogue's epoch.
constexpr double icrsepoch = 2000.0;

// The moment's TT, a two-part Julian date.
void ttof(double jd, double *tt1, double *tt2)
{
    *tt1 = jd;
    *tt2 = ttut(jd) / secondsperday;
}

// The frame's slow parts at a moment: the Earth's place and velocity, the
// celestial intermediate pole x, y and origin s, the equation of the
// origins and the frame bias.
void slowtt(double tt1, double tt2, double pvh[2][3], double pvb[2][3],
            double *x, double *y, double *s, double *eo, double rb[3][3])
{
    // eraEpv00's warning outside 1900-2100 is answered by the years the
    // full model takes.
    eraEpv00(tt1, tt2, pvh, pvb);

    // Bias-precession-nutation with the short nutation series.
    double dpsi, deps, epsa, rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
    eraNut00b(tt1, tt2, &dpsi, &deps);
    eraPn06(tt1, tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
    eraBpn2xy(rbpn, x, y);
    *s = eraS06(tt1, tt2, *x, *y);
    *eo = eraEors(rbpn, *s);
}

// The same at a moment of UT.
void slow(double jd, double pvh[2][3], double pvb[2][3], double *x, double *y,
          double *s, double *eo, double rb[3][3])
{
    double tt1, tt2;
    ttof(jd, &tt1, &tt2);
    slowtt(tt1, tt2, pvh, pvb, x, y, s, eo, rb);
}

// The frame's matrix hd from its astrometry parameters: the proper
// direction to the CIRS (bpn), the CIRS to the local -HA, Dec system
// (about the pole by eral), and polar motion (eraAtioq's, about y by -xpl
// and about x by -ypl).
void compose(frame *f)
{
    const eraASTROM &a = f->astrom;
    double r[3][3];
    std::memcpy(r, a.bpn, sizeof r);
    eraRz(a.eral, r);
    eraRy(-a.xpl, r);
    eraRx(-a.ypl, r);
    std::memcpy(f->hd, r, sizeof r);
}

// The frame at jd from its slow parts: the site at sea level, east
// longitude positive, no polar motion and no refraction (locate refracts
// the altitude alone); the Earth rotation angle of UT1, taken as UTC.
void finish(double jd, double lat, double lon, double x, double y, double s,
            frame *f)
{
    ttof(jd, &f->tt1, &f->tt2);
    f->hasmoon = false;
    f->co = nullptr;
    eraApco(f->tt1, f->tt2, f->pvb, f->pvh[0], x, y, s, eraEra00(jd, 0.0), -lon,
            lat, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &f->astrom);
    compose(f);
}

}  // namespace

// eraAnp gives 2 pi itself for a small negative angle, and keeps the sign
// of a zero.
double turn(double a)
{
    double w = eraAnp(a);
    return w < ERFA_D2PI ? w + 0.0 : 0.0;
}

void setframe(double jd, double lat, double lon, frame *f)
{
    f->sp = nullptr;
    double x, y, s;
    slow(jd, f->pvh, f->pvb, &x, &y, &s, &f->eo, f->rb);
    finish(jd, lat, lon, x, y, s, f);
}

void setgeocentre(double jd, frame *f)
{
    f->sp = nullptr;
    f->co = nullptr;
    f->hasmoon = false;
    ttof(jd, &f->tt1, &f->tt2);
    eraEpv00(f->tt1, f->tt2, f->pvh, f->pvb);
    double rp[3][3], rbp[3][3];
    eraBp06(f->tt1, f->tt2, f->rb, rp, rbp);
    eraApcg(f->tt1, f->tt2, f->pvb, f->pvh[0], &f->astrom);
    compose(f);
    f->eo = 0;
}

namespace {

// The Moon's share of the Earth-Moon barycentre's distance from the Earth:
// its mass over both (IAU 2009: the Moon 0.0123000371 of the Earth).
constexpr double moonshare = 0.0123000371 / 1.0123000371;

// A quintic through places p and velocities v at three moments x,
// Hermite's, in Newton's form on divided differences: its value and its
// rate at t.
void quintic(const double x[3], const double p[3], const double v[3], double t,
             double *value, double *rate)
{
    double z[6], q[6][6];
    for (int i = 0; i < 3; i++) {
        int a = i + i, b = a + 1;  // each moment twice
        z[a] = z[b] = x[i];
        q[a][0] = q[b][0] = p[i];
        q[b][1] = v[i];
        if (i > 0)
            q[a][1] = (p[i] - p[i - 1]) / (x[i] - x[i - 1]);
    }
    for (int j = 2; j < 6; j++)
        for (int i = j; i < 6; i++)
            q[i][j] = (q[i][j - 1] - q[i - 1][j - 1]) / (z[i] - z[i - j]);
    double r = q[5][5], dr = 0;
    for (int i = 4; i >= 0; i--) {
        dr = dr * (t - z[i]) + r;
        r = r * (t - z[i]) + q[i][i];
    }
    *value = r;
    *rate = dr;
}

}  // namespace

void setorbit(double jd0, double jd1, orbit *o)
{
    double rp[3][3], rbp[3][3];
    for (int n = 0; n < 3; n++) {
        double jd = jd0 + (jd1 - jd0) * n / 2, tt1, tt2;
        ttof(jd, &tt1, &tt2);
        o->jd[n] = jd;
        o->tt[n] = tt1 + tt2;
        double pvh[2][3], pvb[2][3], m[3], m0[3], m1[3];
        eraEpv00(tt1, tt2, pvh, pvb);
        // The Moon's place, and its velocity over a hundredth of a day
        // each side (within 0.1 km/day).
        elp(tt1, tt2, m);
        elp(tt1, tt2 - 0.01, m0);
        elp(tt1, tt2 + 0.01, m1);
        for (int c = 0; c < 3; c++) {
            double dm = moonshare * m[c];
            double dv = moonshare * (m1[c] - m0[c]) / 0.02;
            o->h[n][0][c] = pvh[0][c] + dm;
            o->h[n][1][c] = pvh[1][c] + dv;
            o->b[n][0][c] = pvb[0][c] + dm;
            o->b[n][1][c] = pvb[1][c] + dv;
        }
    }
    eraBp06(o->tt[0], 0.0, o->rb, rp, rbp);
}

void orbitframe(const orbit &o, double jd, frame *f)
{
    f->sp = nullptr;
    f->co = nullptr;
    ttof(jd, &f->tt1, &f->tt2);
    // Days from the first moment, in TT, where the orbit runs.
    double x[3] = {0, o.tt[1] - o.tt[0], o.tt[2] - o.tt[0]};
    double t = (f->tt1 - o.tt[0]) + f->tt2;
    double *m = f->moon;
    elp(f->tt1, f->tt2, m);
    f->hasmoon = true;
    for (int c = 0; c < 3; c++) {
        double p[3], v[3];
        for (int n = 0; n < 3; n++) {
            p[n] = o.h[n][0][c];
            v[n] = o.h[n][1][c];
        }
        quintic(x, p, v, t, &f->pvh[0][c], &f->pvh[1][c]);
        for (int n = 0; n < 3; n++) {
            p[n] = o.b[n][0][c];
            v[n] = o.b[n][1][c];
        }
        quintic(x, p, v, t, &f->pvb[0][c], &f->pvb[1][c]);
        f->pvh[0][c] -= moonshare * m[c];
        f->pvb[0][c] -= moonshare * m[c];
    }
    std::memcpy(f->rb, o.rb, sizeof f->rb);
    eraApcg(f->tt1, f->tt2, f->pvb, f->pvh[0], &f->astrom);
    compose(f);
    f->eo = 0;
}

void setspan(double jd0, double jd1, bool moon, span *sp)
{
    sp->jd[0] = jd0;
    sp->jd[1] = jd1;
    for (int e = 0; e < 2; e++)
        slow(sp->jd[e], sp->pvh[e], sp->pvb[e], &sp->x[e], &sp->y[e], &sp->s[e],
             &sp->eo[e], sp->rb);
    sp->moon = moon;
    if (moon) {
        // The ends in TT, a little wider than the span: the search asks
        // for the Moon where it was a second and a half earlier.
        double t1, t2;
        ttof(jd0, &t1, &t2);
        sp->moontt[0] = t1 + t2 - 0.001;
        ttof(jd1, &t1, &t2);
        sp->moontt[1] = t1 + t2 + 0.001;
        for (int i = 0; i < span::moons; i++) {
            double t = sp->moontt[0] +
                       (sp->moontt[1] - sp->moontt[0]) * i / (span::moons - 1);
            elp(t, 0.0, sp->moonp[i]);
        }
    }
}

namespace {

// The weights w[0..n-1] of Lagrange's polynomial through n equally
// spaced points at x, counted in spaces from the first of them.
void weights(double x, int n, double *w)
{
    for (int i = 0; i < n; i++) {
        double l = 1;
        for (int j = 0; j < n; j++)
            if (j != i)
                l *= (x - j) / (i - j);
        w[i] = l;
    }
}

// The gaps from the course's point 0 to a moment of TT.
double gaps(const course &t, double tt1, double tt2)
{
    return ((tt1 - t.tt1) + (tt2 - t.tt2)) / course::gap;
}

// Where the course holds its point of index k.
long slot(long k)
{
    return ((k % course::points) + course::points) % course::points;
}

}  // namespace

void setcourse(double jd, bool moon, course *t)
{
    ttof(jd, &t->tt1, &t->tt2);
    t->moon = moon;
    for (course::point &p : t->at)
        p.index = course::none;
    double rp[3][3], rbp[3][3];
    eraBp06(t->tt1, t->tt2, t->rb, rp, rbp);
}

void courseframe(course &t, double jd, double lat, double lon, frame *f)
{
    double tt1, tt2;
    ttof(jd, &tt1, &tt2);
    // The moment lies between the course's fourth and fifth points.
    long first = static_cast<long>(std::floor(gaps(t, tt1, tt2))) -
                 (course::points / 2 - 1);
    for (long k = first; k < first + course::points; k++) {
        course::point &p = t.at[slot(k)];
        if (p.index == k)
            continue;
        p.index = k;
        double t2 = t.tt2 + static_cast<double>(k) * course::gap;
        slowtt(t.tt1, t2, p.pvh, p.pvb, &p.x, &p.y, &p.s, &p.eo, t.rb);
        if (t.moon)
            elp(t.tt1, t2, p.moon);
    }

    double w[course::points];
    weights(gaps(t, tt1, tt2) - static_cast<double>(first), course::points, w);
    auto sum = [&](auto value) {
        double v = 0;
        for (int i = 0; i < course::points; i++)
            v += w[i] * value(t.at[slot(first + i)]);
        return v;
    };
    for (int j = 0; j < 2; j++)
        for (int c = 0; c < 3; c++) {
            f->pvh[j][c] =
                sum([j, c](const course::point &p) { return p.pvh[j][c]; });
            f->pvb[j][c] =
                sum([j, c](const course::point &p) { return p.pvb[j][c]; });
        }
    f->sp = nullptr;
    std::memcpy(f->rb, t.rb, sizeof f->rb);
    f->eo = sum([](const course::point &p) { return p.eo; });
    finish(jd, lat, lon, sum([](const course::point &p) { return p.x; }),
           sum([](const course::point &p) { return p.y; }),
           sum([](const course::point &p) { return p.s; }), f);
    f->co = &t;
    f->node = first;
}

void moonat(const frame &f, double tt1, double tt2, double p[3])
{
    if (f.hasmoon && tt1 == f.tt1 && tt2 == f.tt2) {
        std::memcpy(p, f.moon, sizeof f.moon);
        return;
    }
    if (f.co != nullptr && f.co->moon) {
        // The points of the frame's moment: the light time moves the Moon's
        // by a second or so, still well inside them.
        double w[course::points];
        weights(gaps(*f.co, tt1, tt2) - static_cast<double>(f.node),
                course::points, w);
        for (int c = 0; c < 3; c++) {
            double v = 0;
            for (int i = 0; i < course::points; i++)
                v += w[i] * f.co->at[slot(f.node + i)].moon[c];
            p[c] = v;
        }
        return;
    }
    if (f.sp == nullptr || !f.sp->moon) {
        elp(tt1, tt2, p);
        return;
    }
    // Lagrange's polynomial through the span's places, in the moment's
    // place among the nodes, x from 0 to moons - 1.
    const span &sp = *f.sp;
    double x = ((tt1 - sp.moontt[0]) + tt2) / (sp.moontt[1] - sp.moontt[0]) *
               (span::moons - 1);
    double w[span::moons];
    weights(x, span::moons, w);
    for (int c = 0; c < 3; c++)
        p[c] = 0;
    for (int i = 0; i < span::moons; i++)
        for (int c = 0; c < 3; c++)
            p[c] += w[i] * sp.moonp[i][c];
}

void spanframe(const span &sp, double jd, double lat, double lon, frame *f)
{
    // Hermite's cubic through the places and velocities at the ends, in
    // the fraction u of the span; and the straight line.
    double h = sp.jd[1] - sp.jd[0];
    double u = (jd - sp.jd[0]) / h;
    double u2 = u * u, u3 = u2 * u;
    double p0 = 2 * u3 - 3 * u2 + 1, v0 = (u3 - 2 * u2 + u) * h;
    double p1 = 3 * u2 - 2 * u3, v1 = (u3 - u2) * h;
    double dp0 = (6 * u2 - 6 * u) / h, dv0 = 3 * u2 - 4 * u + 1;
    double dp1 = (6 * u - 6 * u2) / h, dv1 = 3 * u2 - 2 * u;
    for (int i = 0; i < 3; i++) {
        f->pvh[0][i] = p0 * sp.pvh[0][0][i] + v0 * sp.pvh[0][1][i] +
                       p1 * sp.pvh[1][0][i] + v1 * sp.pvh[1][1][i];
        f->pvh[1][i] = dp0 * sp.pvh[0][0][i] + dv0 * sp.pvh[0][1][i] +
                       dp1 * sp.pvh[1][0][i] + dv1 * sp.pvh[1][1][i];
        f->pvb[0][i] = p0 * sp.pvb[0][0][i] + v0 * sp.pvb[0][1][i] +
                       p1 * sp.pvb[1][0][i] + v1 * sp.pvb[1][1][i];
        f->pvb[1][i] = dp0 * sp.pvb[0][0][i] + dv0 * sp.pvb[0][1][i] +
                       dp1 * sp.pvb[1][0][i] + dv1 * sp.pvb[1][1][i];
    }
    auto line = [u](const double *v) { return v[0] + (v[1] - v[0]) * u; };
    f->sp = &sp;
    // The bias is the same at every moment.  (ERFA's eraCr would copy it,
    // but takes its source as non-const.)
    std::memcpy(f->rb, sp.rb, sizeof f->rb);
    f->eo = line(sp.eo);
    finish(jd, lat, lon, line(sp.x), line(sp.y), line(sp.s), f);
}

void starsight(double ra, double dec, double epoch, frame &f, position *p)
{
    eraASTROM &a = f.astrom;  // ERFA takes it as non-const
    double u[3], d[3], g[3], h[3];
    eraS2c(ra, dec, u);
    if (epoch != icrsepoch) {
        // A mean place of another epoch back to the ICRS: the transpose of
        // the bias-precession matrix that takes the ICRS to that epoch's
        // mean equator and equinox (no nutation: a mean place has none).
        double e1, e2, rbp[3][3];
        eraEpj2jd(epoch, &e1, &e2);
        eraPmat06(e1, e2, rbp);
        eraTrxp(rbp, u, d);
        std::memcpy(u, d, sizeof u);
    }
    eraLdsun(u, a.eh, a.em, d);
    eraAb(d, a.v, a.em, a.bm1, g);
    eraRxp(f.hd, g, h);

    // Diurnal aberration, then the -HA, Dec system to azimuth and
    // elevation (x south, y east, z up), as eraAtioq.
    double k = 1.0 - a.diurab * h[1];
    double x = k * h[0], y = k * (h[1] + a.diurab), z = k * h[2];
    double xa = a.sphi * x - a.cphi * z, za = a.cphi * x + a.sphi * z;
    double az = xa != 0.0 || y != 0.0 ? std::atan2(y, -xa) : 0.0;
    double ha = x != 0.0 || y != 0.0 ? -std::atan2(y, x) : 0.0;
    p->ha = turn(ha);
    p->alt = ERFA_DPI / 2 - std::atan2(std::sqrt(xa * xa + y * y), za);
    p->az = turn(az);
}

void catalogueplace(int index, frame &f, position *p)
{
    double ri, di, aob, zob, hob, dob, rob;
    catalogue_place(index, &f.astrom, f.tt1, f.tt2, &ri, &di);
    eraAtioq(ri, di, &f.astrom, &aob, &zob, &hob, &dob, &rob);
    p->ra = turn(ri - f.eo);
    p->dec = di;
    p->ha = turn(hob);
    p->alt = ERFA_DPI / 2 - zob;
    p->az = turn(aob);
    p->sd = 0;
}

}  // namespace skyfix
