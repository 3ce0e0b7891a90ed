// TT - UT: the leap seconds where UTC has them, a published model of
// Delta-T elsewhere.
#include "astro/deltat.hpp"

#include <erfa.h>

namespace skyfix {

namespace {

// TT - TAI, seconds.
constexpr double ttmtai = 32.184;

// The years of the leap-second table: UTC as it has been since 1972
// January 1, 0h, and as the table vouches for it, up to 2027 January 1, 0h
// (ERFA's table holds 37 s since 2017 and calls later years dubious).
constexpr double tablefirst = 2441317.5;
constexpr double tablelast = 2461406.5;
constexpr double tablett = 37 + ttmtai;   // TT - UTC at tablelast

// Delta-T of Espenak and Meeus, "Polynomial expressions for Delta T",
// NASA eclipse web site (2006), also in their Five Millennium Canon of
// Solar Eclipses, NASA/TP-2006-214141: seconds, for y in years, without
// the correction for the Moon's secular acceleration that the Canon adds.
// The pieces from 1000 on, the earliest year the full model takes.
double polynomial(double y)
{
    if (y < 1600) {
        double u = (y - 1000) / 100;
        return 1574.2 +
               u * (-556.01 +
                    u * (71.23472 +
                         u * (0.319781 +
                              u * (-0.8503463 +
                                   u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700) {
        double t = y - 1600;
        return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
    }
    if (y < 1800) {
        double t = y - 1700;
        return 8.83 +
               t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
    }
    if (y < 1860) {
        double t = y - 1800;
        return 13.72 +
               t * (-0.332447 +
                    t * (0.0068612 +
                         t * (0.0041116 +
                              t * (-0.00037436 +
                                   t * (0.0000121272 +
                                        t * (-0.0000001699 +
                                             t * 0.000000000875))))));
    }
    if (y < 1900) {
        double t = y - 1860;
        return 7.62 +
               t * (0.5737 +
                    t * (-0.251754 +
                         t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
    }
    if (y < 1920) {
        double t = y - 1900;
        return -2.79 +
               t * (1.494119 +
                    t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941) {
        double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961) {
        double t = y - 1950;
        return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
    }
    if (y < 1986) {
        double t = y - 1975;
        return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718));
    }
    if (y < 2005) {
        double t = y - 2000;
        return 63.86 +
               t * (0.3345 +
                    t * (-0.060374 +
                         t * (0.0017275 +
                              t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050) {
        double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    double u = (y - 1820) / 100;
    if (y < 2150)
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

// The year of a Julian date, as the model counts it.
double year(double jd)
{
    return 2000 + (jd - 2451545.0) / 365.25;
}

} // namespace

double ttut(double jd)
{
    if (jd >= tablefirst && jd < tablelast) {
        int iy, im, id;
        double fd, dat;
        // The table's years are inside ERFA's calendar and its own.
        if (eraJd2cal(jd, 0.0, &iy, &im, &id, &fd) == 0 &&
            eraDat(iy, im, id, fd, &dat) == 0)
            return dat + ttmtai;
    }
    if (jd < tablefirst)
        return polynomial(year(jd));
    // After the table the model's change since its end, so that TT - UT
    // goes on from the table's last value without a step.
    return tablett + (polynomial(year(jd)) - polynomial(year(tablelast)));
}

} // namespace skyfix
