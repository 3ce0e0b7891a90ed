// The full model: the observed place of catalogue stars and refraction,
// against a textbook's worked example, a table from a second program, and
// the physics of refraction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>

#include "angles.hpp"
#include "astro/deltat.hpp"
#include "astro/frame.hpp"
#include "astro/refract.hpp"
#include "astro/sky.hpp"

namespace skyfix {
namespace {

constexpr double deg = rad;
constexpr double arcsec = rad / 3600;

// A catalogue place seen from a site, as a run with -e (and -r) asks for
// it: where locate puts it.
outcome star(double ra, double dec, double epoch, double jd, double lat,
           double lon, double phpa, double tc, double *ha, double *alt,
           double *az)
{
    object o;
    o.k = kind::catalogue;
    o.ra = ra;
    o.dec = dec;
    o.epoch = epoch;
    site s;
    s.lat = lat;
    s.lon = lon;
    s.phpa = phpa;
    s.tc = tc;
    position p;
    outcome w = locate(o, jd, s, &p);
    if (w == outcome::ok) {
        *ha = p.ha;
        *alt = p.alt;
        *az = p.az;
    }
    return w;
}

// a - b for two angles in radians, brought into (-pi, pi].
double diff(double a, double b)
{
    double d = std::fmod(a - b, 2 * pi);
    if (d > pi)
        d -= 2 * pi;
    if (d <= -pi)
        d += 2 * pi;
    return d;
}

// The apparent place of theta Persei in Meeus, Astronomical Algorithms
// (2nd ed., 1998), Example 23.a: on 2028 November 13.19 TD (JDE
// 2462088.69) the star, at J2000.0 (FK5) 2h 44m 11.986s, +49 13' 42.48",
// with proper motion +0.03425 s and -0.0895" a year, stands at apparent
// 2h 46m 14.390s, +49 21' 07.45".
//
// skyfix knows no proper motion, so the star is given at its J2000 place
// moved by the proper motion over the 28.867 Julian years from J2000.0 to
// the moment; the place is ICRS (FK5 differs by some 0.02").
//
// The moment in UTC: TD (TT) less 69.184 s, that is 32.184 s and the 37
// leap seconds in force since 2017 (none announced since).  UT1 is taken
// as this UTC, as skyfix takes it.
//
// Seen from the north pole, where diurnal aberration vanishes and the
// horizon is the equator, the unrefracted altitude is the apparent
// declination, and at longitude 0 the hour angle is the Greenwich apparent
// sidereal time less the apparent right ascension.  The sidereal time is
// worked here independently: the IAU 1982 mean sidereal time (Meeus,
// eq. 12.4) plus the equation of the equinoxes, dpsi cos(eps), with the
// example's nutation dpsi = +14.861" and deps = +2.705" and the IAU 1980
// mean obliquity (Meeus, eq. 22.2).
TEST(Observed, ThetaPerseiAtTheNorthPole)
{
    const double jde = 2462088.69;
    const double years = (jde - 2451545.0) / 365.25;
    const double ra = (((2 * 60 + 44) * 60 + 11.986) + 0.03425 * years) *
                      15 * arcsec;
    const double dec = (((49 * 60 + 13) * 60 + 42.48) - 0.0895 * years) *
                       arcsec;
    const double jd = jde - 69.184 / 86400;

    double ha = 0, alt = 0, az = 0;
    ASSERT_EQ(star(ra, dec, 2000, jd, pi / 2, 0, 0, 10, &ha, &alt, &az),
              outcome::ok);

    const double ra_app = ((2 * 60 + 46) * 60 + 14.390) * 15 * arcsec;
    const double dec_app = ((49 * 60 + 21) * 60 + 7.45) * arcsec;

    const double t = (jd - 2451545.0) / 36525;           // UT1 centuries
    const double gmst = 280.46061837 + 360.98564736629 * (jd - 2451545.0) +
                        0.000387933 * t * t - t * t * t / 38710000;
    const double tt = (jde - 2451545.0) / 36525;         // TD centuries
    const double eps = (84381.448 - 46.8150 * tt - 0.00059 * tt * tt +
                        0.001813 * tt * tt * tt + 2.705) / 3600;
    const double gast = gmst + 14.861 / 3600 * std::cos(eps * deg);

    // The textbook's chain (IAU 1976 precession, 1980 nutation, FK5)
    // differs from the IAU 2006/2000 one by some hundredths of an
    // arcsecond: here the declination comes out 0.051" south of the
    // textbook's, the hour angle within 0.001" of it.
    EXPECT_NEAR(alt, dec_app, 0.1 * arcsec);
    EXPECT_NEAR(diff(ha, gast * deg - ra_app) * std::cos(dec_app), 0,
                0.05 * arcsec);
}

// One row of tests/fixtures/observed.txt (tools/observed-fixture.py).
struct row {
    char star[32];
    double ra, dec, epoch, jd, lat, lon, phpa, tc;
    double ha, alt, az, decdate;   // astropy's, degrees
};

// The stars of the fixture, placed by astropy's coordinate framework with
// UT1 = UTC and no polar motion, as skyfix places them.  Both sides use
// IAU models, astropy with the full nutation series: the short series
// skyfix uses moves the place by at most 0.0012" between 1900 and 2100
// and 0.034" at the years 1000 and 3000.  A place of another epoch is
// astropy's FK5 at that equinox, some 0.03" from the IAU 2006 mean
// equator and equinox that skyfix takes.  Hence the tolerance: 0.005"
// for ICRS places between 1900 and 2100, 0.05" for the others, in arc on
// the sky (hour angle times cos dec, azimuth times cos alt).
TEST(Observed, AgreesWithAstropyOnTheFixture)
{
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/observed.txt", "r");
    ASSERT_NE(f, nullptr) << SKYFIX_FIXTURES "/observed.txt";
    char line[512];
    int n = 0;
    double worst[3] = {0, 0, 0};
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#')
            continue;
        row r;
        ASSERT_EQ(std::sscanf(line,
                              "%31s %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf "
                              "%lf %lf",
                              r.star, &r.ra, &r.dec, &r.epoch, &r.jd, &r.lat,
                              &r.lon, &r.phpa, &r.tc, &r.ha, &r.alt, &r.az,
                              &r.decdate),
                  13)
            << line;
        ++n;
        double ha = 0, alt = 0, az = 0;
        ASSERT_EQ(star(r.ra * deg, r.dec * deg, r.epoch, r.jd,
                           r.lat * deg, r.lon * deg, r.phpa, r.tc, &ha, &alt,
                           &az),
                  outcome::ok)
            << line;
        bool near = r.epoch == 2000 && r.jd >= 2415020.5 && r.jd < 2488069.5;
        double tol = (near ? 0.005 : 0.05) * arcsec;
        // Below lowalt skyfix refracts with a model of its own (tested
        // below), not ERFA's, which astropy applies.  There the altitude
        // must be that model's refraction of astropy's unrefracted one,
        // worked here from its hour angle and declination of date.
        double want = r.alt * deg;
        double lat = r.lat * deg, h = r.ha * deg, d = r.decdate * deg;
        double geo = std::asin(std::sin(lat) * std::sin(d) +
                               std::cos(lat) * std::cos(d) * std::cos(h));
        if (r.phpa == 0)  // the working, where astropy gives it too
            EXPECT_NEAR(geo, want, 0.002 * arcsec) << line;
        else if (geo < lowalt)
            want = refract(geo, r.phpa, r.tc);
        double e[3] = {
            diff(ha, r.ha * deg) * std::cos(r.decdate * deg),
            alt - want,
            diff(az, r.az * deg) * std::cos(r.alt * deg),
        };
        EXPECT_NEAR(e[0], 0, tol) << "hour angle, " << line;
        EXPECT_NEAR(e[1], 0, tol) << "altitude, " << line;
        EXPECT_NEAR(e[2], 0, tol) << "azimuth, " << line;
        for (int i = 0; i < 3; ++i)
            worst[i] = std::fmax(worst[i], std::fabs(e[i]) / arcsec);
    }
    std::fclose(f);
    EXPECT_GE(n, 12);
    std::printf("largest differences from astropy: hour angle %.5f\", "
                "altitude %.5f\", azimuth %.5f\"\n",
                worst[0], worst[1], worst[2]);
}

// The moments and epochs where the models hold: from 1000 January 1, 0h
// UT in the Julian calendar to 3001 January 1, 0h UT in the Gregorian, by
// Meeus's rule for the Julian day (Astronomical Algorithms, ch. 7):
// INT(365.25 (Y + 4716)) + INT(30.6001 (M + 1)) + D + B - 1524.5, with
// January as month 13 of the year before and B = 0 (Julian) or
// 2 - A + INT(A / 4), A = INT(Y / 100) (Gregorian).
TEST(Observed, RefusesMomentsOutsideItsYears)
{
    EXPECT_EQ(firstjd, 2087403.0 + 428 + 1 + 0 - 1524.5);    // Y 999
    EXPECT_EQ(lastjd, 2818269.0 + 428 + 1 + (2 - 30 + 7) - 1524.5);

    double ha = -1, alt = -1, az = -1;
    const double r = 1.0, d = 0.5, lat = 0.7, lon = 1.5;
    EXPECT_EQ(star(r, d, 2000, firstjd, lat, lon, 0, 10, &ha, &alt, &az),
              outcome::ok);
    EXPECT_EQ(star(r, d, 2000, std::nextafter(lastjd, 0.0), lat, lon, 0,
                   10, &ha, &alt, &az),
              outcome::ok);
    EXPECT_EQ(star(r, d, minepoch, 2451545, lat, lon, 0, 10, &ha, &alt,
                   &az),
              outcome::ok);
    EXPECT_EQ(star(r, d, maxepoch, 2451545, lat, lon, 0, 10, &ha, &alt,
                   &az),
              outcome::ok);

    ha = alt = az = -1;
    const double nan = std::nan("");
    for (double jd : {std::nextafter(firstjd, 0.0), lastjd, 0.0, 1e300, nan})
        EXPECT_EQ(star(r, d, 2000, jd, lat, lon, 0, 10, &ha, &alt, &az),
                  outcome::years)
            << jd;
    EXPECT_EQ(ha, -1);
    EXPECT_EQ(alt, -1);
    EXPECT_EQ(az, -1);
}

// A star a hair east of the meridian has an hour angle a hair below 0,
// which brought into [0, 2 pi) would round to 2 pi itself, or comes out
// as -0; either would be shown wrongly.  Both cases were found by a search
// on this machine; elsewhere they may fall off the edge, and the check
// still holds.
TEST(Observed, HourAngleStaysInsideOneTurn)
{
    const double jd = 0x1.2db9c793b3338p+21, lat = -0x1.626fa6cc86bc5p+0;
    const double lon = -0x1.a5f4ef4e79b6ap+0, dec = 0x1.0e3b59a87c70cp-1;
    for (double ra : {0x1.b1ee25b406cb6p+0, 0x1.b1ee25b406cb7p+0,
                      0x1.b1ee25b406cb8p+0}) {
        double ha = 0, alt = 0, az = 0;
        ASSERT_EQ(star(ra, dec, 2000, jd, lat, lon, 0, 10, &ha, &alt,
                           &az),
                  outcome::ok);
        EXPECT_GE(ha, 0.0) << ra;
        EXPECT_FALSE(std::signbit(ha)) << ra;
        EXPECT_LT(ha, 2 * pi) << ra;
        EXPECT_TRUE(ha < 1e-12 || ha > 2 * pi - 1e-12) << ra;
    }
}

// Refraction at the observed zenith distances of the raytraced table in
// ERFA's notes to eraRefco (Hohenkerk & Sinclair's method, 1005 hPa,
// 280.15 K, humidity 0.8, 0.574 micrometres; arcseconds).  skyfix assumes
// dry air and 0.55 micrometres, which refract about 0.27 percent more;
// the model itself departs from the raytrace by up to 0.6" at 80 degrees.
// Given the geometric altitude of each row, the apparent one must come
// out within 0.3 percent and 0.7".
TEST(Refract, FollowsARaytracedAtmosphere)
{
    const struct {
        double zd, r;
    } table[] = {
        {10, 10.27},  {20, 21.19},  {30, 33.61},  {40, 48.82},
        {45, 58.16},  {50, 69.28},  {55, 82.97},  {60, 100.51},
        {65, 124.23}, {70, 158.63}, {72, 177.32}, {74, 200.35},
        {76, 229.45}, {78, 267.44}, {80, 319.13},
    };
    for (auto [zd, r] : table) {
        double app = (90 - zd) * deg;
        double geo = app - r * arcsec;
        double got = refract(geo, 1005, 280.15 - 273.15);
        EXPECT_NEAR(got, app, (0.003 * r + 0.7) * arcsec) << zd;
    }
}

// Near the horizon: Bennett's formula for the refraction at an apparent
// altitude a in degrees, R = cot(a + 7.31 / (a + 4.4)) arcminutes at
// 1010 hPa and 10 C (G. G. Bennett, Journal of Navigation 35, 1982; Meeus,
// Astronomical Algorithms, ch. 16), made from the standard refraction
// tables and within 0.07' of them (Meeus).  For a geometric altitude h the
// apparent one solves a = h + R(a), found here by iteration.  The model
// departs from the formula by up to 0.14' near 2 degrees; from 10 to 20
// degrees, where ERFA's model holds (within 0.6" of a raytrace, above),
// the formula gives 0.07' to 0.1' more.  Hence 0.15' all through; the
// real air near the horizon departs from the tables by more than that.
TEST(Refract, FollowsTheStandardTablesDownToTheHorizon)
{
    auto bennett = [](double a) {
        return 1 / std::tan((a + 7.31 / (a + 4.4)) * deg) / 60;  // degrees
    };
    for (double h : {0.0, 0.1, 0.25, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 7.0,
                     9.0, 10.0, 12.0, 15.0, 20.0, 30.0, 45.0, 60.0}) {
        double a = h;
        for (int i = 0; i < 60; i++)
            a = h + bennett(a);
        double got = refract(h * deg, 1010, 10) / deg;
        EXPECT_NEAR(got, a, 0.15 / 60) << h;
    }
}

// Near and below the horizon, against the two formulas of Meeus,
// Astronomical Algorithms, ch. 16, for 1010 hPa and 10 C, worked here from
// their published form: Saemundsson's refraction of a geometric altitude
// h in degrees, R = 1.02 cot(h + 10.3 / (h + 5.11)) arcminutes (Sky &
// Telescope 72, 1986), and Bennett's of an apparent altitude a,
// R = cot(a + 7.31 / (a + 4.4)) arcminutes (Journal of Navigation 35,
// 1982), for which the apparent altitude of h solves a = h + R(a), found
// by iteration.  From -1 to 10 degrees, every 0.05 degree: within 0.2' of
// both above -0.6 degrees.  Lower the two formulas part (Bennett's is made
// for apparent altitudes above the horizon), and the differences are
// shown, not held to a bound.
TEST(Refract, ComparedWithBennettAndSaemundsson)
{
    auto saemundsson = [](double h) {  // degrees
        return h + 1.02 / std::tan((h + 10.3 / (h + 5.11)) * deg) / 60;
    };
    auto bennett = [](double h) {
        double a = h;
        for (int i = 0; i < 100; i++)
            a = h + 1 / std::tan((a + 7.31 / (a + 4.4)) * deg) / 60;
        return a;
    };
    double worst[2][2] = {};  // [below -0.6, above][Saemundsson, Bennett]
    for (int i = -20; i <= 200; i++) {
        double h = i * 0.05;
        double got = refract(h * deg, 1010, 10) / deg;
        double ds = (got - saemundsson(h)) * 60, db = (got - bennett(h)) * 60;
        bool above = h >= -0.6;
        if (above) {
            EXPECT_NEAR(ds, 0, 0.2) << h;
            EXPECT_NEAR(db, 0, 0.2) << h;
        }
        worst[above][0] = std::fmax(worst[above][0], std::fabs(ds));
        worst[above][1] = std::fmax(worst[above][1], std::fabs(db));
        if (i % 10 == 0)
            std::printf("h %+6.2f deg: apparent %+8.4f deg; "
                        "- Saemundsson %+.3f', - Bennett %+.3f'\n",
                        h, got, ds, db);
    }
    std::printf("largest differences, -1 to -0.6 deg: Saemundsson %.3f', "
                "Bennett %.3f'; -0.6 to 10 deg: %.3f', %.3f'\n",
                worst[0][0], worst[0][1], worst[1][0], worst[1][1]);
}

// An object rises and sets where its apparent altitude is 0: at a
// geometric altitude of about -0o 34' (the almanacs' 34' of refraction at
// the horizon), in air of 1013 hPa and 10 C; found by bisection.  Below
// the horizon the lift is largest near -1.9 degrees, some 45' (Saemundsson's
// formula, worked by hand: cot(1.309 degrees) = 43.76, times 1.02'), and
// the apparent altitude at -3.5 degrees is some 3o 10' below the horizon.
TEST(Refract, RisingAtMinus34Arcminutes)
{
    double most = 0, at = 0;
    for (int i = -5000; i <= 0; i++) {
        double lift = refract(i * 0.001 * deg, 1013, 10) - i * 0.001 * deg;
        if (lift > most)
            most = lift, at = i * 0.001;
    }
    std::printf("largest lift %.2f' at %.3f deg\n", most / deg * 60, at);
    EXPECT_NEAR(most / deg * 60, 44.8, 0.2);
    EXPECT_NEAR(at, -1.9, 0.05);
    EXPECT_NEAR(refract(deepalt, 1013, 10) / deg * 60, -(3 * 60 + 10), 0.5);

    double lo = -1 * deg, hi = 0;
    for (int i = 0; i < 60; i++) {
        double mid = (lo + hi) / 2;
        (refract(mid, 1013, 10) < 0 ? lo : hi) = mid;
    }
    std::printf("apparent altitude 0 at geometric %.2f'\n", lo / deg * 60);
    EXPECT_NEAR(lo / deg * 60, -34.5, 0.5);
}

// The lifts that the manual states, at 1013 hPa and 10 C, to the 0.1' it
// gives them.
TEST(Refract, TheLiftsTheManualStates)
{
    const struct {
        double alt, lift;  // degrees, arcminutes
    } rows[] = {{0, 29.1}, {2, 16.9}, {5, 9.6}, {10, 5.3}, {20, 2.6}, {45, 1.0}};
    for (auto [alt, lift] : rows) {
        double got = (refract(alt * deg, 1013, 10) / deg - alt) * 60;
        std::printf("lifted %.3f' at %g deg\n", got, alt);
        EXPECT_NEAR(got, lift, 0.05) << alt;
    }
}

// The pieces meet at lowalt, at the horizon, at deepalt and at endalt: no
// step there in any air accepted, and the apparent altitude keeps rising
// across each.
TEST(Refract, ContinuousWhereThePiecesMeet)
{
    for (double joint : {lowalt, 0.0, deepalt, endalt})
        for (double p : {minphpa, 500.0, 1010.0, maxphpa})
            for (double t : {mintc, -20.0, 10.0, maxtc}) {
                double a = refract(std::nextafter(joint, -1.0), p, t);
                double b = refract(joint, p, t);
                double c = refract(std::nextafter(joint, 1.0), p, t);
                EXPECT_NEAR(a, b, 0.001 * arcsec) << joint << " " << p << " " << t;
                EXPECT_NEAR(c, b, 0.001 * arcsec) << joint << " " << p << " " << t;
                EXPECT_LE(a, b) << joint << " " << p << " " << t;
                EXPECT_LE(b, c) << joint << " " << p << " " << t;
                for (double step : {1e-9, 1e-6, 1e-3}) {
                    EXPECT_LT(refract(joint - step, p, t), a) << step;
                    EXPECT_GT(refract(joint + step, p, t), b) << step;
                }
            }
}

// Refraction grows with the density of the air, pressure over absolute
// temperature: 0.2 percent slack for the model's other terms (the tan^3
// term) at 45 degrees, 2 percent across the widest range of temperature.
// Near the horizon the model takes ERFA's dependence at 10 degrees, where
// the tan^3 term, which grows with the temperature through the height of
// the air, adds 4 percent to the widest range: 5 percent slack there.
TEST(Refract, ScalesWithTheDensityOfTheAir)
{
    for (double geo : {45 * deg, 5 * deg, 0.0}) {
        auto lift = [&](double p, double t) {
            return refract(geo, p, t) - geo;
        };
        double slack = geo > 20 * deg ? 0.02 : 0.05;
        EXPECT_NEAR(lift(1100, 10) / lift(550, 10), 2.0, 0.004) << geo;
        EXPECT_NEAR(lift(1013, -100) / lift(1013, 60), 333.15 / 173.15,
                    slack * 333.15 / 173.15)
            << geo;
    }
    const double geo = 45 * deg;
    EXPECT_GT(refract(geo, 1013, 10) - geo, 55 * arcsec);
    EXPECT_LT(refract(geo, 1013, 10) - geo, 62 * arcsec);
}

// From endalt (-5 degrees) down nothing is refracted, nor in a vacuum;
// above it the apparent altitude is never below the geometric one nor
// past the zenith, rises with it, and is a number.
TEST(Refract, HorizonZenithAndBounds)
{
    for (double p : {1013.0, maxphpa, minphpa})
        for (double alt : {endalt, std::nextafter(endalt, -1.0), -0.1, -0.5, -pi / 2})
            EXPECT_EQ(refract(alt, p, 10), alt) << alt;

    // No step at the horizon: the whole refraction there on either side.
    EXPECT_GT(refract(0, 1013, 10), 28 * 60 * arcsec);
    EXPECT_GT(refract(-1e-300, 1013, 10), 28 * 60 * arcsec);
    EXPECT_EQ(refract(pi / 2, 1013, 10), pi / 2);

    // A vacuum refracts nothing, exactly.
    for (double alt : {-pi / 2, -0.3, -0.05, 0.0, 1e-300, 0.3, 1.2, pi / 2})
        EXPECT_EQ(refract(alt, 0, 10), alt);

    // Steps of 0.01 degree over the whole sky, at the corners of the air
    // accepted.
    for (double p : {0.0, minphpa, 600.0, maxphpa})
        for (double t : {mintc, 10.0, maxtc}) {
            double before = -pi;
            for (int i = -9000; i <= 9000; ++i) {
                double alt = i * 0.01 * deg;
                double got = refract(alt, p, t);
                ASSERT_TRUE(std::isfinite(got)) << p << " " << t << " " << i;
                ASSERT_GE(got, alt) << p << " " << t << " " << i;
                ASSERT_LE(got, pi / 2) << p << " " << t << " " << i;
                ASSERT_GT(got, before) << p << " " << t << " " << i;
                before = got;
            }
        }
}

// Every air that -r accepts, on a dense grid (0, and 300 to 1100 hPa in
// steps of 5 hPa; -100 to 60 C in steps of 2 C), refracts every altitude
// from the horizon up (in steps of 0.05 degree below 10 degrees, 0.5
// above) by a finite amount, never a negative one, and the more the lower
// the object: the amount grows toward the horizon.  So do
// the airs where a humidity of one half would have made eraRefco's vapour
// pressure infinite, 6.13 hPa at 10 C and 100.5 hPa at 60 C, which -r
// refuses.
TEST(Refract, SoundInEveryAirAccepted)
{
    auto check = [](double p, double t) {
        double before = -1;
        for (int i = 360; i >= 0; --i) {  // from the zenith down
            double alt = (i > 200 ? 10 + (i - 200) * 0.5 : i * 0.05) * deg;
            double r = refract(alt, p, t) - alt;
            ASSERT_TRUE(std::isfinite(r)) << p << " " << t << " " << i;
            ASSERT_GE(r, 0.0) << p << " " << t << " " << i;
            ASSERT_GE(r, before) << p << " " << t << " " << i;
            before = r;
        }
    };
    for (int t = -100; t <= 60; t += 2) {
        check(0, t);
        for (int p = 300; p <= 1100; p += 5)
            check(p, t);
    }
    check(6.13374770562797, 10);
    check(100.5, 60);
}

// Whatever finite numbers come in, even far outside the bounds, a number
// comes out.
TEST(Refract, NoNaNFromAnyFiniteInput)
{
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> unit(0, 1);
    const double odd[] = {0.0, -0.0, 1e-300, -1e-300, 4.9e-324, 1e300,
                          -1e300, 1e4, -273.15, pi / 2, -pi / 2, 7.0};
    auto pick = [&](double lo, double hi) {
        if (unit(rng) < 0.3)
            return odd[rng() % (sizeof odd / sizeof odd[0])];
        return lo + (hi - lo) * unit(rng);
    };
    for (int i = 0; i < 100000; ++i) {
        double alt = pick(-pi / 2, pi / 2);
        double p = pick(-100, 20000);
        double t = pick(-300, 300);
        double got = refract(alt, p, t);
        ASSERT_TRUE(std::isfinite(got)) << alt << " " << p << " " << t;
    }
}

} // namespace
} // namespace skyfix
