// Sine and cosine for the terms of the long series (vsop87.cpp, elp.cpp):
// half the library's instructions, and the same bits on every platform.
#ifndef SKYFIX_TRIG_HPP
#define SKYFIX_TRIG_HPP

#include <cmath>

namespace skyfix {

namespace trig {

// The largest angle reduced here, radians; beyond it, the library's.
constexpr double most = 1.6e6;

// reduce: x less the nearest multiple k of pi/2, and k modulo 4.
//   Notes:    pi/2 in three parts (Cody and Waite) of 33, 33 and 53 bits:
//             with k below 2^20 the first two products are exact, and the
//             remainder lies within 2^-52 of its own size plus 10^-25
//             radians of the true one.  Adding 1.5 times 2^52 rounds to an
//             integer, with no library call.
inline double reduce(double x, int *q)
{
    constexpr double twoopi = 0.63661977236758134308;  // 2 / pi
    constexpr double round = 0x1.8p52;
    constexpr double pio2a = 0x1.921fb544p+0, pio2b = 0x1.0b4611a6p-34,
                     pio2c = 0x1.3198a2e037073p-69;
    double k = (x * twoopi + round) - round;
    *q = static_cast<int>(static_cast<long>(k) & 3);
    return ((x - k * pio2a) - k * pio2b) - k * pio2c;
}

// The sine and the cosine of r within pi/4 of 0, z = r^2: the polynomials
// of fdlibm's kernels, within an ulp and a half.
inline double sinpoly(double r, double z)
{
    return r + r * z *
                   (-1.66666666666666324348e-01 +
                    z * (8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 +
                                        z * 1.58969099521155010221e-10)))));
}

inline double cospoly(double z)
{
    return 1 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 +
                               z * (2.08757232129817482790e-09 +
                                    z * -1.13596475577881948265e-11)))));
}

}  // namespace trig

// sine, cosine, sinandcos: the sine and cosine of an angle.
//   Given:    x          radians
//   Returned: sin x, cos x (sinandcos: *s and *c)
//   Notes:
//   1) Within 2.3e-16 of the library's over the tables' angles, which over
//      the full model's years stay under 900,000 radians.  An angle of
//      1.6 million radians or more goes to the library.
//   2) Plain double, no fused operations: the same result wherever the
//      arithmetic is IEEE 754.
inline double sine(double x)
{
    if (!(std::fabs(x) < trig::most))
        return std::sin(x);
    int q;
    double r = trig::reduce(x, &q), z = r * r;
    double v = (q & 1) != 0 ? trig::cospoly(z) : trig::sinpoly(r, z);
    return (q & 2) != 0 ? -v : v;
}

inline double cosine(double x)
{
    if (!(std::fabs(x) < trig::most))
        return std::cos(x);
    int q;
    double r = trig::reduce(x, &q), z = r * r;
    double v = (q & 1) != 0 ? trig::sinpoly(r, z) : trig::cospoly(z);
    return q == 1 || q == 2 ? -v : v;
}

inline void sinandcos(double x, double *s, double *c)
{
    if (!(std::fabs(x) < trig::most)) {
        *s = std::sin(x);
        *c = std::cos(x);
        return;
    }
    int q;
    double r = trig::reduce(x, &q), z = r * r;
    double ps = trig::sinpoly(r, z), pc = trig::cospoly(z);
    *s = (q & 1) != 0 ? pc : ps;
    *c = (q & 1) != 0 ? ps : pc;
    if ((q & 2) != 0)
        *s = -*s;
    if (q == 1 || q == 2)
        *c = -*c;
}

}  // namespace skyfix

#endif
