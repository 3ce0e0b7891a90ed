// TEMPORARY stand-in for the program's library, so that the tool can be
// exercised before the library lands.  Deleted when the tool links it.
#include "skyfix_api.hpp"
#include "extended.hpp"
#include <cmath>
namespace skyfix {
std::int32_t tz, th, tm, ts, mo, day, yr;
double latitude, longitude, greensid;
// Drops the fraction toward zero, e.g. 2.7 becomes 2.0 and -2.7 becomes -2.0.
static double aint(double v) { return static_cast<double>(i32(v)); }
// Remainder kept in [0, |y|): for x = -0.25 and y = 1, the quotient 0 leaves r = 0.25, and the
// negative case turns it into 1 - 0.25 = 0.75.
static double pfmod(double x, double y) {
    if (y < 0) y = -y;
    bool neg = false;
    if (x < 0) { x = -x; neg = true; }
    std::int32_t q = i32(xf(x) / y);
    double r = dbl(xf(x) - xf(q) * y);
    if (neg && r != 0) r = dbl(xf(y) - r);
    return r;
}
// Reads the shared date, time and zone globals, so those must be set before the call.
double julian() {
    double t = dbl(((xf(th) + xf(tm) / 60.0) + xf(ts) / 3600.0) * 100.0);
    // t is hours times 100, so for 12:00:00 and tz 0, f = day + 1200/2400 = day + 0.5.
    double f = dbl(xf(day) + (xf(tz) * 100.0 + t) / 2400.0);
    double y = yr, m = mo;
    // January and February count as months 13 and 14 of the year before.
    if (mo <= 2) { y = yr - 1; m = mo + 12; }
    std::int32_t a = i32(xf(y) / 100.0);
    // For year 2000, a = 20 and b = 5 - 20 + 2 = -13, added only past the 1582.1 cutoff.
    std::int32_t b = a / 4 - a + 2;
    double j = dbl(xf(aint(dbl(xf(y) * 365.25))) +
                   aint(dbl((xf(m) + 1.0) * 30.6001)));
    double jd = dbl((xf(j) + f) + 1720994.5);
    if (xf(m) / 100.0 + y > 1582.1) jd = dbl(xf(jd) + b);
    return jd;
}
// Leaves its result in greensid, which horizon reads, so this must run first.
void sidereal(double jd) {
    greensid = dbl((xf(jd) - 2451545.0) * 360.98564736629 + 280.46061837);
    greensid = dbl(xf(greensid) / 360.0);
    greensid = pfmod(greensid, 1.0);
    greensid = dbl(xf(greensid) * 6.283185307179586);
}
void horizon(double ra, double dec, double *ha, double *alt, double *az) {
    constexpr double pi = 3.141592653589793, twopi = 6.283185307179586;
    double h = pfmod(dbl((xf(greensid) - ra) - longitude), twopi);
    double p = dbl(xf(std::cos(h)) * std::cos(dec));
    double cp = dbl(xf(std::cos(latitude)) * p);
    double s = dbl(xf(std::sin(latitude)) * std::sin(dec) + cp);
    double n = dbl(xf(std::sin(h)) * -std::cos(dec));
    double x = dbl(xf(n) / std::sqrt(dbl(1.0L - xf(s) * s)));
    // The clamp keeps acos from getting a value just past ±1.
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    double th_ = std::acos(x);
    double a = dbl(xf(std::cos(latitude)) * std::sin(dec));
    double b = dbl(xf(std::sin(latitude)) * p);
    // Flips the angle onto the other side of the meridian.
    if (a > b) th_ = -th_;
    *ha = h;
    *alt = std::asin(s);
    *az = pfmod(dbl(xf(th_) + pi / 2), twopi);
}
void float_to_3_longs(float v, std::int32_t *u, std::int32_t *m,
                      std::int32_t *s) {
    int sign = 1;
    if (v < 0) { sign = -1; v = -v; }
    // Adding half a second (0.5/3600) makes the truncations below round to the nearest second.
    v = flt(xf(v) + 0.0001388888888888889);
    *u = i32(v);
    *m = i32((xf(v) - *u) * 60.0);
    *s = i32(((xf(v) - *u) - xf(*m) / 60.0) * 3600.0);
    if (sign < 0) { *u = -*u; *m = -*m; *s = -*s; }
}
}
