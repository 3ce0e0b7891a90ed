// The Moon's geocentric place from the series ELP/MPP02, the tables of
// elp_data.cpp summed and turned to the equator of the ICRS.
#include "astro/elp.hpp"

#include <cmath>

#include "astro/trig.hpp"

namespace skyfix {

namespace {

// Arcseconds to radians; kilometres to au (IAU 2012).
constexpr double as2r = 3.141592653589793 / (180.0 * 3600.0);
constexpr double km2au = 1 / 149597870.7;

// The rotation from the inertial mean ecliptic and equinox of J2000.0 of
// ELP/MPP02 to the equator of DE405, as the series' authors give it.
// clang-format off
constexpr double toequator[3][3] = {
    {1.0,             0.000000437913, -0.000000189859},
    {-0.000000477299, 0.917482137607, -0.397776981701},
    {0.0,             0.397776981701,  0.917482137607},
};
// clang-format on

// A polynomial of n coefficients, lowest power first, at x.
double poly(const double *c, int n, double x)
{
    double s = 0;
    for (int i = n - 1; i >= 0; i--)
        s = s * x + c[i];
    return s;
}

}  // namespace

void elp(double tt1, double tt2, double p[3])
{
    double t = ((tt1 - 2451545.0) + tt2) / 36525.0;

    // Each coordinate (L, B, R): a polynomial in t whose coefficients are
    // the sums of the series of each power.
    double c[3];
    for (int i = 0; i < 3; i++) {
        double sum = 0;
        for (int k = 3; k >= 0; k--) {
            double s = 0;
            for (int j = elpfirst[i][k]; j < elpfirst[i][k + 1]; j++) {
                const double *f = elpterms[j].p;
                double phase =
                    f[0] + t * (f[1] + t * (f[2] + t * (f[3] + t * f[4])));
                s += elpterms[j].a * sine(phase);
            }
            sum = sum * t + s;
        }
        c[i] = sum;
    }
    double l = poly(elpw1, 5, t) + c[0] * as2r, b = c[1] * as2r;
    double r = c[2] * km2au;
    const double e[3] = {r * std::cos(b) * std::cos(l),
                         r * std::cos(b) * std::sin(l), r * std::sin(b)};

    // Laskar's precession from the ecliptic of the date to that of
    // J2000.0, in the form of the series' authors.
    // clang-format off
    constexpr double pc[6] = {0, 0.10180391e-4, 0.47020439e-6, -0.5417367e-9,
                              -0.2507948e-11, 0.463486e-14};
    constexpr double qc[6] = {0, -0.113469002e-3, 0.12372674e-6,
                              0.1265417e-8, -0.1371808e-11, -0.320334e-14};
    // clang-format on
    double pp = poly(pc, 6, t), qq = poly(qc, 6, t);
    double sq = std::sqrt(1 - pp * pp - qq * qq);
    double m[3][3] = {
        {1 - 2 * pp * pp, 2 * pp * qq, 2 * pp * sq},
        {2 * pp * qq, 1 - 2 * qq * qq, -2 * qq * sq},
        {-2 * pp * sq, 2 * qq * sq, 1 - 2 * pp * pp - 2 * qq * qq},
    };
    double j2000[3];
    for (int i = 0; i < 3; i++)
        j2000[i] = m[i][0] * e[0] + m[i][1] * e[1] + m[i][2] * e[2];
    for (int i = 0; i < 3; i++)
        p[i] = toequator[i][0] * j2000[0] + toequator[i][1] * j2000[1] +
               toequator[i][2] * j2000[2];
}

}  // namespace skyfix
