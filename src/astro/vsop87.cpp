// The planets' heliocentric places from the series VSOP87B, the tables of
// vsop87_data.cpp summed and turned to the equator of J2000.0.
#include "astro/vsop87.hpp"

#include <cmath>

#include "astro/trig.hpp"

namespace skyfix {

namespace {

// Where each of eraPlan94's planet numbers, 0 to 8, lies in vsop87first;
// -1 for those not held.
constexpr int slot[9] = {-1, 0, 1, -1, 2, 3, 4, 5, 6};

// The rotation from the dynamical ecliptic and equinox of J2000.0 to the
// FK5 equator and equinox of J2000.0, as VSOP87's authors give it.
// clang-format off
constexpr double toequator[3][3] = {
    {1.0,             0.000000440360, -0.000000190919},
    {-0.000000479966, 0.917482137087, -0.397776982902},
    {0.0,             0.397776982902,  0.917482137087},
};
// clang-format on

// Julian days in a Julian millennium.
constexpr double millennium = 365250.0;

}  // namespace

int vsop87(int np, double tt1, double tt2, double p[3], double v[3])
{
    if (np < 0 || np > 8 || slot[np] < 0)
        return -1;
    const int(*first)[7] = vsop87first[slot[np]];
    double t = ((tt1 - 2451545.0) + tt2) / millennium;

    // Each coordinate (L, B, R) and its rate per millennium: a polynomial
    // in t whose coefficients are the sums of the series of each power,
    // by Horner's rule from the highest; the rate is the polynomial's own
    // rate (d) and that of its coefficients (w).
    double c[3], dc[3];
    for (int i = 0; i < 3; i++) {
        double sum = 0, d = 0, w = 0;
        for (int k = 5; k >= 0; k--) {
            double s = 0, ds = 0;
            if (v == nullptr) {
                for (int j = first[i][k]; j < first[i][k + 1]; j++) {
                    const vsop87term &term = vsop87terms[j];
                    s += term.a * cosine(term.b + term.c * t);
                }
            } else {
                for (int j = first[i][k]; j < first[i][k + 1]; j++) {
                    const vsop87term &term = vsop87terms[j];
                    double sa, ca;
                    sinandcos(term.b + term.c * t, &sa, &ca);
                    s += term.a * ca;
                    ds -= term.a * term.c * sa;
                }
            }
            d = d * t + sum;
            w = w * t + ds;
            sum = sum * t + s;
        }
        c[i] = sum;
        dc[i] = d + w;
    }

    // To rectangular coordinates on the ecliptic, and to the equator.
    double cl = std::cos(c[0]), sl = std::sin(c[0]);
    double cb = std::cos(c[1]), sb = std::sin(c[1]);
    double r = c[2];
    const double e[3] = {r * cb * cl, r * cb * sl, r * sb};
    for (int i = 0; i < 3; i++)
        p[i] = toequator[i][0] * e[0] + toequator[i][1] * e[1] +
               toequator[i][2] * e[2];
    if (v == nullptr)
        return 0;
    double dl = dc[0] / millennium, db = dc[1] / millennium,
           dr = dc[2] / millennium;
    const double de[3] = {dr * cb * cl - r * sb * db * cl - r * cb * sl * dl,
                          dr * cb * sl - r * sb * db * sl + r * cb * cl * dl,
                          dr * sb + r * cb * db};
    for (int i = 0; i < 3; i++)
        v[i] = toequator[i][0] * de[0] + toequator[i][1] * de[1] +
               toequator[i][2] * de[2];
    return 0;
}

}  // namespace skyfix
