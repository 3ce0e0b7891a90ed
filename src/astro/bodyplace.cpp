// The bodies of the solar system in the observer's sky: ERFA's series for
// the Earth, ELP/MPP02 for the Moon and VSOP87 for the planets, with light
// time, parallax, light deflection and aberration.
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "angles.hpp"
#include "astro/bodyplace.hpp"
#include "astro/frame.hpp"
#include "astro/vsop87.hpp"

namespace skyfix {

namespace {

// vsop87's number for each body (eraPlan94's), in the order of body; 0 for
// the Sun and the Moon, which it does not give.
constexpr int planet[nbodies] = {0, 0, 1, 2, 4, 5, 6, 7, 8};

// Light time for one au, in days.
constexpr double aulight = ERFA_AULT / secondsperday;

// The radii that make a semidiameter, in au: the Sun's (IAU 2015 nominal,
// 695,700 km) and the Moon's (1737.4 km: 0.2725076 of the Earth's
// equatorial radius, 6378.137 km).
constexpr double sunradius = 695700e3 / ERFA_DAU;
constexpr double moonradius = 0.2725076 * 6378137.0 / ERFA_DAU;

// The body's barycentric place (au) and, for deflection by the Sun, its
// heliocentric one, at the moment tt less the light time dt (days).  The
// Sun's and the Earth's barycentric places then are those of tt carried
// back along their velocities: over the light time of the nearest bodies
// their paths curve by metres.
int bodyat(body b, frame &f, double dt, double pb[3], double ph[3])
{
    double sun[3];  // the Sun, barycentric, at tt - dt
    for (int i = 0; i < 3; i++)
        sun[i] = (f.pvb[0][i] - f.pvh[0][i]) - (f.pvb[1][i] - f.pvh[1][i]) * dt;

    if (b == body::sun) {
        for (int i = 0; i < 3; i++) {
            pb[i] = sun[i];
            ph[i] = 0;
        }
        return 0;
    }
    if (b == body::moon) {
        double geo[3];
        moonat(f, f.tt1, f.tt2 - dt, geo);
        for (int i = 0; i < 3; i++) {
            pb[i] = f.pvb[0][i] - f.pvb[1][i] * dt + geo[i];
            ph[i] = pb[i] - sun[i];
        }
        return 0;
    }
    double pv[2][3];
    if (vsop87(planet[static_cast<int>(b)], f.tt1, f.tt2 - dt, pv[0],
               nullptr) != 0)
        return 1;
    // Its frame is the mean equator and equinox of J2000.0, some 23 mas
    // from the ICRS.
    eraTrxp(f.rb, pv[0], ph);
    for (int i = 0; i < 3; i++)
        pb[i] = ph[i] + sun[i];
    return 0;
}

}  // namespace

int bodysight(body b, frame &f, double ppr[3], double *dist)
{
    eraASTROM &a = f.astrom;

    // The body where the light now reaching the observer left it: from its
    // place now, rounds of the light time until a round changes it by
    // under 0.1 ms, in which no body moves 10 m (each round divides the
    // error by c over the body's speed: twice for the Moon, three times
    // for a planet).
    double pb[3], ph[3], d[3], r = 0, dt = 0;
    for (int round = 0;; round++) {
        if (bodyat(b, f, dt, pb, ph) != 0)
            return 1;
        eraPmp(pb, a.eb, d);
        r = eraPm(d);
        double next = r * aulight;
        if (std::fabs(next - dt) < 1e-9 || round == 4)
            break;
        dt = next;
    }

    // Its direction, bent by the Sun's gravity for a planet (for the Moon
    // by under a milliarcsecond, and the Sun's own light not at all), with
    // ERFA's limiter for a planet behind the Sun's limb; then displaced by
    // the observer's motion.
    double u[3], nat[3];
    eraSxp(1 / r, d, u);
    if (planet[static_cast<int>(b)] != 0) {
        double rq, q[3];
        eraPn(ph, &rq, q);
        double dlim = 1e-6 / (a.em * a.em > 1 ? a.em * a.em : 1);
        eraLd(1.0, u, q, a.eh, a.em, dlim, nat);
    } else {
        eraCp(u, nat);
    }
    eraAb(nat, a.v, a.em, a.bm1, ppr);
    *dist = r;
    return 0;
}

int bodyplace(body b, frame &f, position *p)
{
    eraASTROM &a = f.astrom;
    double ppr[3], dist;
    if (bodysight(b, f, ppr, &dist) != 0)
        return 1;

    // To the celestial intermediate system, and from there to the horizon.
    double ci[3], ri, di, aob, zob, hob, dob, rob;
    eraRxp(a.bpn, ppr, ci);
    eraC2s(ci, &ri, &di);
    eraAtioq(ri, di, &a, &aob, &zob, &hob, &dob, &rob);

    p->ra = turn(ri - f.eo);
    p->dec = di;
    p->ha = turn(hob);
    p->alt = ERFA_DPI / 2 - zob;
    p->az = turn(aob);
    p->sd = 0;
    if (b == body::sun)
        p->sd = std::asin(sunradius / dist);
    if (b == body::moon)
        p->sd = std::asin(moonradius / dist);
    return 0;
}

}  // namespace skyfix
