// A catalogue star's place by starsight's shorter road, held to ERFA's own
// chain over random stars in random frames.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "angles.hpp"
#include "astro/frame.hpp"
#include "defaults.hpp"

namespace skyfix {
namespace {

// The two roads take the same steps of the model in another order, each
// rounding some tens of times near 1e-16.  The worst of a million stars
// lies near 3e-15 radians on the sky (6e-10"); a bound of 1e-12 radians
// (2e-7") leaves room for another compiler's or library's rounding and
// still holds any slip of the model by far: leaving out the light
// deflection moves stars by up to 3", the wrong sign of the Earth rotation
// angle by radians.  (These frames put the observer's whole motion in
// astrom's v, with diurab and the polar motion 0: those steps are kept
// for the model's sake, but nothing here can fault them.)
constexpr double tolerance = 1e-12;

// The place by ERFA's own chain: the mean place of another epoch back to
// the ICRS, through the angles, then eraAtciqz to the CIRS and eraAtioq
// to the horizon.
void chain(double ra, double dec, double epoch, frame &f, position *p)
{
    double rc = ra, dc = dec;
    if (epoch != 2000.0) {
        double e1, e2, rbp[3][3], u[3], v[3];
        eraEpj2jd(epoch, &e1, &e2);
        eraPmat06(e1, e2, rbp);
        eraS2c(ra, dec, u);
        eraTrxp(rbp, u, v);
        eraC2s(v, &rc, &dc);
    }
    double ri, di, aob, zob, hob, dob, rob;
    eraAtciqz(rc, dc, &f.astrom, &ri, &di);
    eraAtioq(ri, di, &f.astrom, &aob, &zob, &hob, &dob, &rob);
    p->ha = turn(hob);
    p->alt = ERFA_DPI / 2 - zob;
    p->az = turn(aob);
}

// The angle between two directions given as angles, radians: the
// difference of the longitudes scaled by the cosine of the latitude, so
// that an azimuth near the zenith or an hour angle near the pole counts for
// what it moves on the sky.
double sky(double lon1, double lat1, double lon2, double lat2)
{
    return std::fabs(eraSeps(lon1, lat1, lon2, lat2));
}

struct largest {
    double ha = 0, alt = 0, az = 0;  // on the sky, radians
    double raw[3] = {};              // the angles themselves, radians
};

// Stars uniform on the sphere, per frames of each kind at random moments of
// the full model's years and sites from pole to pole.
largest compare(int frames, int stars, double epoch, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    largest w;
    for (int n = 0; n < frames; n++) {
        double year = firstyear + (lastyear - firstyear) * u(rng);
        double jd = 2451545.0 + (year - 2000) * 365.25;
        double lat = (-89 + 178 * u(rng)) * rad;
        double lon = (-180 + 360 * u(rng)) * rad;
        frame f{};
        span sp;
        course co;
        switch (n % 3) {
        case 0:
            setframe(jd, lat, lon, &f);
            break;
        case 1:
            setspan(jd - 1, jd + 1, false, &sp);
            spanframe(sp, jd + u(rng) - 0.5, lat, lon, &f);
            break;
        default:
            setcourse(jd, false, &co);
            courseframe(co, jd + u(rng), lat, lon, &f);
            break;
        }
        double slat = std::sin(lat), clat = std::cos(lat);
        for (int i = 0; i < stars; i++) {
            double ra = twopi * u(rng), dec = std::asin(2 * u(rng) - 1);
            position a, b;
            chain(ra, dec, epoch, f, &a);
            starsight(ra, dec, epoch, f, &b);
            // The declination, from ERFA's horizon place.
            double da = std::asin(slat * std::sin(a.alt) +
                                  clat * std::cos(a.alt) * std::cos(a.az));
            w.ha = std::fmax(w.ha, sky(a.ha, da, b.ha, da));
            w.alt = std::fmax(w.alt, std::fabs(a.alt - b.alt));
            w.az = std::fmax(w.az, sky(a.az, a.alt, b.az, a.alt));
            w.raw[0] = std::fmax(w.raw[0], std::fabs(eraAnpm(a.ha - b.ha)));
            w.raw[1] = std::fmax(w.raw[1], std::fabs(a.alt - b.alt));
            w.raw[2] = std::fmax(w.raw[2], std::fabs(eraAnpm(a.az - b.az)));
        }
    }
    std::printf("%d frames x %d stars, epoch %.1f: on the sky ha %.3g alt "
                "%.3g az %.3g rad; the angles ha %.3g alt %.3g az %.3g rad\n",
                frames, stars, epoch, w.ha, w.alt, w.az, w.raw[0], w.raw[1],
                w.raw[2]);
    return w;
}

// The ICRS, and a mean place of another epoch, which both roads first
// rotate back to the ICRS.
TEST(Starsight, AgreesWithTheChainOfErfa)
{
    struct row {
        double epoch;
        unsigned seed;
    };
    // clang-format off
    const row rows[] = {
        {2000.0, 2018},
        {1950.0, 1950},
        {minepoch, 1000},
        {maxepoch, 3000},
    };
    // clang-format on
    for (const row &r : rows) {
        largest w = compare(30, 5000, r.epoch, r.seed);
        EXPECT_LT(w.ha, tolerance) << r.epoch;
        EXPECT_LT(w.alt, tolerance) << r.epoch;
        EXPECT_LT(w.az, tolerance) << r.epoch;
    }
}

}  // namespace
}  // namespace skyfix
