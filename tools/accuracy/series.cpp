// skyfix-series: the geocentric places that skyfix's full model takes from
// its series, for a script to hold against another ephemeris
// (tests/derive/ephemeris.py).
//
// Reads Julian dates of TT, one a line, and writes for each a line of the
// date and then, for each body in the order of skyfix::body, its geometric
// geocentric place in the ICRS (au, x y z): the Sun and the Earth from
// eraEpv00, the Moon from ELP/MPP02 (elp), the planets from VSOP87 (vsop87)
// turned to the ICRS by the frame bias, as src/astro/bodies.cpp turns them.
// No light time, aberration or deflection.
#include <cstdio>

#include <erfa.h>

#include "astro/elp.hpp"
#include "astro/vsop87.hpp"
#include "bodies.hpp"

namespace {

// vsop87's number for each body, in the order of skyfix::body.
constexpr int planet[skyfix::nbodies] = {0, 0, 1, 2, 4, 5, 6, 7, 8};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s < julian-dates-of-tt\n", argv[0]);
        return 2;
    }
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(2451545.0, 0.0, rb, rp, rbp);
    double jd;
    while (std::scanf("%lf", &jd) == 1) {
        double pvh[2][3], pvb[2][3];
        eraEpv00(jd, 0.0, pvh, pvb);
        std::printf("%.6f", jd);
        for (int b = 0; b < skyfix::nbodies; b++) {
            double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
            if (b == static_cast<int>(skyfix::body::moon)) {
                skyfix::elp(jd, 0.0, p);
            } else if (planet[b] != 0) {
                double q[3], r[3];
                if (skyfix::vsop87(planet[b], jd, 0.0, q, nullptr) != 0)
                    return 1;
                eraTrxp(rb, q, r);
                eraPmp(r, pvh[0], p);
            }
            std::printf(" %.15e %.15e %.15e", p[0], p[1], p[2]);
        }
        std::printf("\n");
    }
    return 0;
}
