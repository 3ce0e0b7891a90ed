// The Sun, the Moon and the planets for an observer: skyfix's places
// against an independent ephemeris, a textbook's worked examples, the
// published values of TT - UT, the Moon's parallax at the horizon, and the
// frames that the search for rising and setting interpolates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <erfam.h>

#include "astro/astro.hpp"
#include "astro/frame.hpp"
#include "astro/deltat.hpp"
#include "astro/frame.hpp"
#include "astro/refract.hpp"
#include "astro/sky.hpp"
#include "bodies_fixture.hpp"

namespace skyfix {
namespace {

constexpr double deg = pi / 180;
constexpr double arcsec = deg / 3600;

// A body seen from a site at sea level, with no air: where locate puts it.
position seen(body b, double jd, double lat, double lon)
{
    object o;
    o.k = kind::body;
    o.b = b;
    site s;
    s.lat = lat;
    s.lon = lon;
    position p;
    EXPECT_EQ(locate(o, jd, s, &p), outcome::ok)
        << bodynames[static_cast<int>(b)] << " at " << jd;
    return p;
}

// The angle between two directions given by longitude and latitude
// (right ascension and declination, or azimuth and altitude), radians.
double sep(double a1, double d1, double a2, double d2)
{
    double u[3] = {std::cos(d1) * std::cos(a1), std::cos(d1) * std::sin(a1),
                   std::sin(d1)};
    double v[3] = {std::cos(d2) * std::cos(a2), std::cos(d2) * std::sin(a2),
                   std::sin(d2)};
    double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                   u[0] * v[1] - u[1] * v[0]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                      u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
}

// Every row of tests/fixtures/bodies.txt: the topocentric place of each
// body at 440 moments of 1000 to 3000 (400 of them from 1900 to 2100),
// each from its own place, by the Swiss Ephemeris (JPL DE431; see the
// fixture's header).  The moment goes through the program's Julian date,
// the place is in whole arcseconds, as a run with -b takes them.  Both the
// altitude and azimuth and the place of line 4 stay within the body's
// target (1900-2100) or bound (the rest), tests/bodies_fixture.hpp.
//
// TT - UT is the fixture's, which tests/derive/deltat.py works apart from
// the program, within a millisecond: a mistyped term of Espenak and
// Meeus's polynomials shows here when it is too small for any place to
// show it (a tenth of a second moves the Moon 0.05").  After 2027 the
// script carries the model on from its value at the year 2027.0, the
// program from that at 2027 January 1, the year 2026.9993: 0.0005 s
// apart.
//
// The semidiameters of the Sun and the Moon follow from the fixture's
// distances from the observer and the radii skyfix takes (the IAU's
// nominal Sun, 695,700 km; the Moon 0.2725076 Earth radii), within what
// the series' distances allow: 0.01" for the Sun, 0.1" for the Moon
// (the Moon's series, as cut, errs in its distance by a few km, 0.01").  A geocentric
// distance in place of the topocentric one makes the Moon's up to 16"
// wrong.
TEST(Bodies, AgreeWithTheSwissEphemerisAtTheFixturesMoments)
{
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/bodies.txt", "r");
    ASSERT_NE(f, nullptr) << SKYFIX_FIXTURES "/bodies.txt";
    bodyfixture::row r;
    char line[512];
    int got, n[nbodies] = {};
    double worst[nbodies][2] = {};  // 1900-2100, the rest; arcseconds
    const double radius[2] = {695700e3 / ERFA_DAU,
                              0.2725076 * 6378137.0 / ERFA_DAU};
    const double sdtol[2] = {0.01 * arcsec, 0.1 * arcsec};
    while ((got = bodyfixture::next(f, &r, line)) != 0) {
        ASSERT_EQ(got, 1) << line;
        double jd = julian(r.yr, r.mo, r.day, r.th, r.tm, r.ts, 0, 0);
        ASSERT_NEAR(jd, r.jd, 0.6e-6) << line;
        EXPECT_NEAR(ttut(jd), r.ttut, 0.001) << "TT - UT, " << line;
        position p = seen(static_cast<body>(r.body), jd, r.lat * arcsec,
                       r.lon * arcsec);
        double e[2] = {sep(p.az, p.alt, r.az * deg, r.alt * deg) / arcsec,
                       sep(p.ra, p.dec, r.ra * deg, r.dec * deg) / arcsec};
        int far = bodyfixture::near(jd) ? 0 : 1;
        double lim = far ? bodyfixture::bound[r.body]
                         : bodyfixture::target[r.body];
        EXPECT_LE(e[0], lim) << "altitude and azimuth, " << line;
        EXPECT_LE(e[1], lim) << "right ascension and declination, " << line;
        for (double x : e)
            worst[r.body][far] = std::fmax(worst[r.body][far], x);
        if (r.body <= static_cast<int>(body::moon))
            EXPECT_NEAR(p.sd, std::asin(radius[r.body] / r.dist),
                        sdtol[r.body]) << "semidiameter, " << line;
        else
            EXPECT_EQ(p.sd, 0) << line;
        n[r.body]++;
    }
    std::fclose(f);
    std::printf("largest separation from the Swiss Ephemeris, 1900-2100 "
                "and outside:\n");
    for (int b = 0; b < nbodies; b++) {
        EXPECT_EQ(n[b], 440) << bodynames[b];
        std::printf("  %-8s %6.2f\"  %6.2f\"\n", bodynames[b], worst[b][0],
                    worst[b][1]);
    }
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), worked by hand here.

// Julian day of a Gregorian date, the day with its fraction (ch. 7).
double jday(int y, int m, double d)
{
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    int a = y / 100, b = 2 - a + a / 4;
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) +
           d + b - 1524.5;
}

// Apparent sidereal time at Greenwich, radians, of a Julian day UT: the
// mean (eq. 12.4) and the equation of the equinoxes, dpsi cos eps, with
// the nutation in longitude to 0.5" (ch. 22, after eq. 22.1).
double gast(double jd)
{
    double t = (jd - 2451545.0) / 36525;
    double mean = 280.46061837 + 360.98564736629 * (jd - 2451545.0) +
                  t * t * (0.000387933 - t / 38710000);
    double om = (125.04452 - 1934.136261 * t) * deg;
    double l = (280.4665 + 36000.7698 * t) * deg;
    double lm = (218.3165 + 481267.8813 * t) * deg;
    double dpsi = -17.20 * std::sin(om) - 1.32 * std::sin(2 * l) -
                  0.23 * std::sin(2 * lm) + 0.21 * std::sin(2 * om);
    return std::fmod(mean, 360) * deg +
           dpsi * arcsec * std::cos(23.4393 * deg);
}

// The observer's place on the Earth's globe (ch. 11): rho sin phi' and
// rho cos phi', in equatorial radii, for a geodetic latitude and a height
// above the ellipsoid of flattening f and equatorial radius a (metres).
struct globe {
    double rs, rc;
};

globe onglobe(double lat, double height = 0, double f = 1 / 298.257223563,
              double a = 6378137.0)
{
    double u = std::atan((1 - f) * std::tan(lat));
    return {(1 - f) * std::sin(u) + height / a * std::sin(lat),
            std::cos(u) + height / a * std::cos(lat)};
}

// The topocentric place from the geocentric one (ch. 40, eqs. 40.2 and
// 40.3): right ascension and declination, the equatorial horizontal
// parallax as sin pi, and the geocentric hour angle h, all radians.
void parallax(double ra, double dec, double sinpi, double h, globe g,
              double *ra2, double *dec2)
{
    double den = std::cos(dec) - g.rc * sinpi * std::cos(h);
    double da = std::atan2(-g.rc * sinpi * std::sin(h), den);
    *ra2 = ra + da;
    *dec2 = std::atan2((std::sin(dec) - g.rs * sinpi) * std::cos(da), den);
}

// The diurnal aberration, which the book leaves out: the observer's
// motion with the Earth's rotation, omega a rho cos phi' (0.32" over c at
// the equator), displaces a place toward the east point by that over c
// times the sine of the angle between them: by k cos h / cos dec in right
// ascension and k sin h sin dec in declination, h the (topocentric) hour
// angle.
void diurnal(double h, globe g, double *ra, double *dec)
{
    double k = 7.292115e-5 * 6378137.0 / 299792458.0 * g.rc;
    *ra += k * std::cos(h) / std::cos(*dec);
    *dec += k * std::sin(h) * std::sin(*dec);
}

// A worked example's geocentric apparent place as an observer sees it:
// the parallax for the observer at sea level by the book's ch. 40 and
// the diurnal aberration, at a moment (UT) whose sidereal time gives the
// hour angle.
void observe(double ra, double dec, double sinpi, double jd, double lat,
             double lon, double *ra2, double *dec2)
{
    globe g = onglobe(lat);
    double h = gast(jd) - lon - ra;
    parallax(ra, dec, sinpi, h, g, ra2, dec2);
    diurnal(h - (*ra2 - ra), g, ra2, dec2);
}

// The parallax formulas as written here give the book's own topocentric
// place of Mars from Palomar (Example 40.a: 2003 August 28, 3h 17m 00s
// UT; 33 21' 22" N, 7h 47m 27s W, 1706 m; the book's geoid, a = 6378.14
// km, b/a = 0.99664719): from the geocentric apparent 339.530208 deg,
// -15.771083 deg at 0.37276 au, Greenwich sidereal time 1h 40m 45s, to
// 22h 38m 08.54s, -15 46' 30.0", the book's figures to its last place.
TEST(Bodies, MeeusParallaxFormulasAsWorkedHere)
{
    double lat = (33 + 21 / 60.0 + 22 / 3600.0) * deg;
    double lon = (7 + 47 / 60.0 + 27 / 3600.0) * 15 * deg;
    globe g = onglobe(lat, 1706, 1 - 0.99664719, 6378140);
    EXPECT_NEAR(g.rs, 0.546861, 0.5e-6);  // the book's
    EXPECT_NEAR(g.rc, 0.836339, 0.5e-6);
    double ra, dec;
    parallax(339.530208 * deg, -15.771083 * deg,
             std::sin(8.794 * arcsec) / 0.37276,
             (1 + 40 / 60.0 + 45 / 3600.0) * 15 * deg - lon -
                 339.530208 * deg,
             g, &ra, &dec);
    EXPECT_NEAR(ra / deg / 15 * 3600, (22 * 60 + 38) * 60 + 8.54, 0.005);
    EXPECT_NEAR(dec / arcsec, -((15 * 60 + 46) * 60 + 30.0), 0.05);
}

// The book's worked examples of the Sun (25.b, with VSOP87 in full),
// Venus (33.a, VSOP87) and the Moon (47.a, the chapter's series) give
// geocentric apparent places at moments of TD (TT).  skyfix reckons the
// moment it is given as UTC and reaches TT through the leap seconds: so the
// moment given here is TD less TT - UTC, 32.184 s and 26 leap seconds
// before 1992 July 1, 27 after (IERS Bulletin C), and skyfix computes at
// the book's own TD.  (The book's Delta-T, TT - UT1, differs from TT - UTC
// by UT1 - UTC, under 0.9 s, which would move the Moon by 0.45".)  Each
// place is carried to observers at sea level by the book's parallax
// (ch. 40) and the diurnal aberration, and compared with line 4.
//
// What separates the two sides, on the sky:
//   - the Sun: the book's VSOP87 with the FK5 and the IAU 1980 nutation
//     against eraEpv00 with the IAU 2006/2000B models: the book lies
//     within 0.05" of DE431 (tests/fixtures/meeus.txt), eraEpv00 within
//     0.02": 0.1";
//   - Venus: the book's VSOP87 whole against skyfix's, cut to within
//     0.42" of DE431 (tests/derive/ephemeris.py); at this moment the two
//     are 0.04" apart (the book lies 0.05" from DE431): 0.5";
//   - the Moon: the book's is its chapter's truncated ELP-2000/82, 1.97"
//     from DE431 here (tests/fixtures/meeus.txt: 1.94" in right ascension,
//     0.29" in declination); skyfix's ELP/MPP02 lies within 0.42" of DE431
//     (tests/derive/ephemeris.py): 2.4".
// The observers: for the Sun one where it sets, so that the parallax is
// whole (8.8"), and one where it culminates overhead at the equator, so
// that the diurnal aberration (0.32") is whole; for the Moon (parallax
// 59.5') and Venus (9.7") where they stand some 20 to 40 degrees high.
TEST(Bodies, MeeusWorkedExamplesSeenFromTheSurface)
{
    struct example {
        const char *what;
        body b;
        double td;          // the moment, Julian day (TD)
        double leap;        // TT - UTC then, seconds
        double ra, dec;     // the book's geocentric apparent place, deg
        double sinpi;       // its equatorial horizontal parallax
        double lat, lon;    // the observer, degrees, west positive
        double tol;         // arcseconds
    };
    const double sun = std::sin(8.794 * arcsec);  // eq. 40.1, times 1 au
    const example ex[] = {
        // 25.b: 1992 October 13.0 TD, 13h 13m 30.749s, -7 47' 01.74";
        // the Sun 0.9976 au away (the Swiss Ephemeris route: 0.997609).
        {"25.b, Mexico City at sunset", body::sun, jday(1992, 10, 13),
         32.184 + 27, (13 + 13 / 60.0 + 30.749 / 3600) * 15,
         -(7 + 47 / 60.0 + 1.74 / 3600), sun / 0.9976, 19.43, 99.13, 0.1},
        {"25.b, overhead at noon", body::sun, jday(1992, 10, 13),
         32.184 + 27, (13 + 13 / 60.0 + 30.749 / 3600) * 15,
         -(7 + 47 / 60.0 + 1.74 / 3600), sun / 0.9976, -7.78, -176.82, 0.1},
        // 33.a: 1992 December 20, 0h TD, 21h 04m 41.454s, -18 53' 16.84";
        // Venus 0.9109 au away (the Swiss Ephemeris route: 0.910948).
        {"33.a, Lima", body::venus, jday(1992, 12, 20), 32.184 + 27,
         (21 + 4 / 60.0 + 41.454 / 3600) * 15,
         -(18 + 53 / 60.0 + 16.84 / 3600), sun / 0.9109, -12.05, 77.04, 0.5},
        // 47.a: 1992 April 12, 0h TD, 134.688470 deg, +13.768368 deg, at
        // 368409.7 km: a parallax of 0.991990 deg (sin pi = 6378.14 km
        // over the distance, ch. 47).
        {"47.a, Greenwich", body::moon, jday(1992, 4, 12), 32.184 + 26,
         134.688470, 13.768368, 6378.14 / 368409.7, 51.48, 0, 2.4},
    };
    for (const example &e : ex) {
        double jd = e.td - e.leap / 86400;
        double ra, dec;
        observe(e.ra * deg, e.dec * deg, e.sinpi, jd, e.lat * deg,
                e.lon * deg, &ra, &dec);
        position p = seen(e.b, jd, e.lat * deg, e.lon * deg);
        double off = sep(p.ra, p.dec, ra, dec) / arcsec;
        EXPECT_LE(off, e.tol) << e.what;
        std::printf("%-30s altitude %5.1f deg, %.3f\" from the book\n",
                    e.what, p.alt / deg, off);
    }
}

// Mars from Palomar (Example 40.a, as above): the book's topocentric
// place, 22h 38m 08.54s, -15 46' 30.0", seen at the sea level below.  The
// book's moment is UT; skyfix's TT - UT (64.184 s) and the book's Delta-T
// differ by under a second, in which Mars moved 0.002".  1706 m of height
// move Mars by 0.006" here; the book leaves out the diurnal aberration,
// added here.  The book lies 0.05" from DE431, skyfix's VSOP87 as cut
// within 0.58" of it over 1900-2100 (tests/derive/ephemeris.py; 0.05" from
// the book at this moment, near the opposition), so the place itself is
// held within 0.7"; the
// parallax that moves it, 18.7" in right ascension and -14.0" in
// declination, is held within 0.1" (the book's rounding, 0.08"): skyfix's
// place from Palomar less its place from where Mars stands in the
// geocentric zenith, whose parallax is nil.
TEST(Bodies, MeeusMarsFromPalomar)
{
    const double jd = jday(2003, 8, 28 + (3 * 60 + 17) / 1440.0);
    const double lat = (33 + 21 / 60.0 + 22 / 3600.0) * deg;
    const double lon = (7 + 47 / 60.0 + 27 / 3600.0) * 15 * deg;
    const double gra = 339.530208 * deg, gdec = -15.771083 * deg;
    const double tra = ((22 * 60 + 38) * 60 + 8.54) * 15 * arcsec;
    const double tdec = -((15 * 60 + 46) * 60 + 30.0) * arcsec;
    const globe g = onglobe(lat);

    // The book's place, with the diurnal aberration.
    double ra = tra, dec = tdec;
    diurnal(gast(jd) - lon - tra, g, &ra, &dec);
    position p = seen(body::mars, jd, lat, lon);
    double off = sep(p.ra, p.dec, ra, dec) / arcsec;
    EXPECT_LE(off, 0.7);

    // Where Mars stands in the geocentric zenith: the geocentric latitude
    // its declination (tan phi = tan phi' / (1 - f)^2 at sea level), at
    // hour angle 0.
    const double f = 1 / 298.257223563;
    double zlat = std::atan(std::tan(gdec) / ((1 - f) * (1 - f)));
    double zlon = gast(jd) - gra;
    position z = seen(body::mars, jd, zlat, zlon);
    double zra = z.ra, zdec = z.dec;  // less its diurnal aberration
    diurnal(0, onglobe(zlat), &zra, &zdec);
    zra = 2 * z.ra - zra;

    double dra = std::remainder(p.ra - zra, 2 * pi) * std::cos(gdec);
    double ddec = p.dec - zdec;
    double wra = (ra - gra) * std::cos(gdec), wdec = dec - gdec;
    EXPECT_NEAR(dra / arcsec, wra / arcsec, 0.1);
    EXPECT_NEAR(ddec / arcsec, wdec / arcsec, 0.1);
    std::printf("Mars from Palomar: %.3f\" from the book; parallax "
                "%+.3f\" %+.3f\", the book's %+.3f\" %+.3f\"\n", off,
                dra / arcsec, ddec / arcsec, wra / arcsec, wdec / arcsec);
}

// TT - UT against published values.
TEST(Bodies, TTMinusUT)
{
    // At the continuous year y, as the model counts it.
    auto year = [](double y) { return ttut(2451545.0 + 365.25 * (y - 2000)); };

    // Espenak and Meeus, "Polynomial expressions for Delta T" (NASA, 2006):
    // each polynomial's constant term is Delta-T at its origin.
    const double origins[][2] = {{1600, 120},  {1700, 8.83},  {1800, 13.72},
                                 {1860, 7.62}, {1900, -2.79}, {1920, 21.20},
                                 {1950, 29.07}};
    for (const auto &o : origins)
        EXPECT_NEAR(year(o[0]), o[1], 1e-9) << o[0];
    // Their table of Delta-T as observed, which the polynomials fit: in
    // whole seconds before 1955, in tenths from then on.
    const double observed[][3] = {{1750, 13, 1},      {1850, 7, 1},
                                  {1955, 31.1, 0.15}, {1960, 33.2, 0.15},
                                  {1965, 35.7, 0.15}, {1970, 40.2, 0.15}};
    for (const auto &o : observed)
        EXPECT_NEAR(year(o[0]), o[1], o[2]) << o[0];

    // The leap seconds: TAI - UTC from each date on (IERS Bulletin C), and
    // TT - TAI, 32.184 s; one second before, a second less.
    const double leaps[][4] = {{1972, 7, 1, 11},  {1980, 1, 1, 19},
                               {1999, 1, 1, 32},  {2006, 1, 1, 33},
                               {2012, 7, 1, 35},  {2015, 7, 1, 36},
                               {2017, 1, 1, 37}};
    for (const auto &l : leaps) {
        double jd = jday(static_cast<int>(l[0]), static_cast<int>(l[1]), l[2]);
        EXPECT_NEAR(ttut(jd), l[3] + 32.184, 1e-9) << l[0];
        EXPECT_NEAR(ttut(jd - 1 / 86400.0), l[3] - 1 + 32.184, 1e-9) << l[0];
    }
    const double t1972 = jday(1972, 1, 1), t2027 = jday(2027, 1, 1);
    EXPECT_NEAR(ttut(t1972), 42.184, 1e-9);
    EXPECT_NEAR(ttut(jday(2024, 6, 15.5)), 69.184, 1e-9);
    EXPECT_NEAR(ttut(t2027 - 1 / 86400.0), 69.184, 1e-9);

    // No step where the table starts (the polynomial there gives 42.25 s)
    // or where it ends.
    EXPECT_NEAR(ttut(t1972 - 1 / 86400.0), 42.184, 0.1);
    EXPECT_NEAR(ttut(t2027), 69.184, 0.001);

    // The ends of the years, by hand from the polynomials.  1000 January
    // 1 (Julian calendar) is the year 1000.0342: 1574.2 s - 556.01 s u,
    // u = 0.00034223 centuries after 1000 (the next terms add 1e-5 s).
    // After the table, 69.184 s + P(y) - P(2027): P(2027) = 62.92 +
    // 0.32217 * 27 + 0.005589 * 27^2 = 75.692971; P(2100) = -20 + 32 *
    // 2.8^2 - 0.5628 * 50 = 202.74; P at 3000 January 1, the year
    // 2999.9795, -20 + 32 * 11.799795^2 = 4435.525.  (2027 January 1 and
    // 2100 January 1 are the years 2026.9993 and 2099.9986, which moves
    // these by 0.003 s.)
    EXPECT_NEAR(ttut(firstjd), 1574.2 - 556.01 * 0.00034223, 0.001);
    EXPECT_NEAR(ttut(jday(2100, 1, 1)), 69.184 + 202.74 - 75.692971, 0.01);
    EXPECT_NEAR(ttut(jday(3000, 1, 1)), 69.184 + 4435.525 - 75.692971,
                0.01);
}

// The Moon near the horizon stands lower than its geocentric place by
// about its horizontal parallax HP = asin(6378.137 km / distance) times
// the cosine of its altitude h' (on a spherical Earth exactly:
// sin(h - h') = sin HP cos h').  tests/fixtures/moonhorizon.txt gives the
// Moon's geocentric place by the Swiss Ephemeris (JPL DE431) at moments
// when it stands within 5 degrees of the horizon of a place, and the
// geocentric altitude there.  The Earth's flattening (the observer up to
// 0.34 percent nearer the centre, the vertical up to 11.5' off it) and
// the Moon's series' own error (under 1", 0.03 percent) keep skyfix's
// altitude within 1 percent of HP of that (the Swiss Ephemeris's own topocentric
// altitude, within 0.23 percent).  A parallax of the wrong sign, or from
// the Earth's centre, is off by 100 or 200 percent.
TEST(Bodies, MoonNearTheHorizonLowerByItsParallax)
{
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/moonhorizon.txt", "r");
    ASSERT_NE(f, nullptr) << SKYFIX_FIXTURES "/moonhorizon.txt";
    char line[512];
    int n = 0;
    double worst = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#')
            continue;
        int mo, d, y, hh, mm, ss;
        double jd0, dt, lat, lon, ra, dec, km, st, alt, topo;
        ASSERT_EQ(std::sscanf(line, "%d/%d/%d %d:%d:%d %lf %lf %lf %lf %lf "
                              "%lf %lf %lf %lf %lf", &mo, &d, &y, &hh, &mm,
                              &ss, &jd0, &dt, &lat, &lon, &ra, &dec, &km,
                              &st, &alt, &topo),
                  16)
            << line;
        double jd = julian(y, mo, d, hh, mm, ss, 0, 0);
        ASSERT_NEAR(jd, jd0, 0.6e-6) << line;
        position p = seen(body::moon, jd, std::round(lat * 3600) * arcsec,
                       std::round(lon * 3600) * arcsec);
        double hp = std::asin(6378.137 / km);
        double want = alt * deg - std::asin(std::sin(hp) * std::cos(p.alt));
        double off = std::fabs(p.alt - want) / hp;
        EXPECT_LE(off, 0.01) << line;
        worst = std::fmax(worst, off);
        n++;
    }
    std::fclose(f);
    EXPECT_GE(n, 20);
    std::printf("the Moon near the horizon: within %.2f%% of its parallax "
                "of h - HP cos h'\n", 100 * worst);
}

// The search for rising and setting takes its places from frames
// interpolated over a span of 2.5 days (place with a span, frame.hpp):
// their altitudes and azimuths stay within 0.03" of locate's, computed
// afresh for each moment, at every moment of the span, for every body, at
// the ends of the years and between, near the pole and the equator; the
// pole's straight line between the span's ends is off by up to 0.025"
// (the nutation's terms of 9 and 14 days).  The right ascension of line 4
// moves with the equation of the origins, whose straight line is off by
// up to 0.058": 0.06" (the search does not use it).  The Moon's place
// comes from a polynomial through seven of the series' (elp), within a few
// metres of the series' own (moonat): 10 m, 0.005" at the Moon's
// distance.  A moment outside the span is refused.
TEST(Bodies, InterpolatedFramesAgreeWithExactOnes)
{
    const double length = 2.5;
    const double starts[] = {firstjd,   jday(1600, 3, 1), jday(1900, 1, 1),
                             2451545.0, jday(2025, 6, 20), jday(2099, 12, 30),
                             jday(2500, 9, 9), lastjd - length - 0.01};
    const double sites[][2] = {{51.48, 0}, {-33.9, -18.4}, {78.2, -15.6},
                               {0.1, 140}};
    double worst = 0, worst2 = 0, metres = 0;
    for (double t0 : starts) {
        span sp[2];
        setspan(t0, t0 + length, false, &sp[0]);
        setspan(t0, t0 + length, true, &sp[1]);
        for (const auto &st : sites) {
            site s;
            s.lat = st[0] * deg;
            s.lon = st[1] * deg;
            for (int b = 0; b < nbodies; b++) {
                object o;
                o.k = kind::body;
                o.b = static_cast<body>(b);
                const span &spb = sp[o.b == body::moon];
                for (int i = 0; i <= 20; i++) {
                    double jd = t0 + length * i / 20;
                    position a, x;
                    ASSERT_EQ(place(o, jd, s, &spb, &a), outcome::ok);
                    ASSERT_EQ(locate(o, jd, s, &x), outcome::ok);
                    double e = sep(a.az, a.alt, x.az, x.alt) / arcsec;
                    double e2 = sep(a.ra, a.dec, x.ra, x.dec) / arcsec;
                    EXPECT_LE(e, 0.03) << bodynames[b] << " " << jd;
                    EXPECT_LE(e2, 0.06) << bodynames[b] << " " << jd;
                    worst = std::fmax(worst, e);
                    worst2 = std::fmax(worst2, e2);
                }
                position a;
                EXPECT_EQ(place(o, t0 - 0.01, s, &spb, &a), outcome::years);
                EXPECT_EQ(place(o, t0 + length + 0.01, s, &spb, &a),
                          outcome::years);
            }
        }
        frame fs, fx;
        spanframe(sp[1], t0, 0, 0, &fs);
        setframe(t0, 0, 0, &fx);
        for (int i = 0; i <= 100; i++) {
            double tt = sp[1].moontt[0] +
                        (sp[1].moontt[1] - sp[1].moontt[0]) * i / 100;
            double p[3], q[3];
            moonat(fs, tt, 0, p);
            moonat(fx, tt, 0, q);
            double m = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) *
                       ERFA_DAU;
            EXPECT_LE(m, 10.0) << t0 << " " << tt;
            metres = std::fmax(metres, m);
        }
    }
    std::printf("interpolated frames: altitude and azimuth within %.4f\", "
                "line 4 within %.4f\"; the Moon's polynomial within %.2f m\n",
                worst, worst2, metres);
}

} // namespace
} // namespace skyfix
