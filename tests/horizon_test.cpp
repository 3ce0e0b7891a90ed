// Hour angle, altitude and azimuth.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/astro.hpp"

namespace skyfix {
namespace {

struct view {
    double ha, alt, az;
};

// The place and date of worked example 1, with the object and time given;
// also returns the sidereal angle.
view observe(int rh, int rm, int rs, int dd, int dm, int ds, int hour,
             int minute, double *gst)
{
    // 42o 2' north and 88o 16' west in radians, as the program converts
    // the place (tests/derive/report.py --detail prints them): the first
    // one unit in the last place below the double nearest the exact angle.
    const double lat = 0.7336200622549498, lon = 1.5405439530936615;
    *gst = sidereal(julian(2018, 1, 15, hour, minute, 0, 6, 0));
    double ra, dec, ddeg;
    equatorial(rh, rm, rs, dd, dm, ds, &ra, &dec, &ddeg);
    view v;
    horizon(ra, dec, *gst, lat, lon, &v.ha, &v.alt, &v.az);
    return v;
}

// The worked examples' angles, to nine digits.  tests/derive/report.py
// --detail works them without the program, in exact arithmetic, from the
// examples' command lines: -R 5h35m17s -D -5o23'28 -t 21:30:00, and -R
// 18h36m56s -D 38o47'01 -t 8:00:00, both with -d 1/15/2018 -z 6.
TEST(Horizon, WorkedExamplesTakeBothAzimuthBranches)
{
    // South of the zenith, a little east of south: az = pi/2 + theta.
    double gst;
    view south = observe(5, 35, 17, -5, -23, -28, 21, 30, &gst);
    EXPECT_NEAR(gst, 2.93263623, 5e-9);
    EXPECT_NEAR(south.ha, 6.21232806, 5e-9);
    EXPECT_NEAR(south.alt, 0.740566699, 5e-10);
    EXPECT_NEAR(south.az, 3.04595022, 5e-9);

    // Over the northern half of the horizon: az = pi/2 - theta.
    view north = observe(18, 36, 56, 38, 47, 1, 8, 0, &gst);
    EXPECT_NEAR(gst, 5.67185323, 5e-9);
    EXPECT_NEAR(north.ha, 5.54095354, 5e-9);
    EXPECT_NEAR(north.alt, 1.00861675, 5e-9);
    EXPECT_NEAR(north.az, 1.41900154, 5e-9);
}

// Sets the place and the sidereal angle directly, so that the hour angle
// comes out exactly as wanted.
view at(double lat, double gst, double ra, double dec)
{
    view v;
    horizon(ra, dec, gst, lat, 0, &v.ha, &v.alt, &v.az);
    return v;
}

TEST(Horizon, OnTheMeridianSouthOrNorthOfTheZenith)
{
    view south = at(0.7, 1.0, 1.0, 0.2);
    EXPECT_EQ(south.ha, 0);
    EXPECT_NEAR(south.az, pi, 1e-15);
    view north = at(0.7, 1.0, 1.0, 1.2);
    EXPECT_EQ(north.az, 0);
}

// An object exactly at the zenith or nadir: the cosine of the altitude is
// zero and no azimuth exists; it is shown as 0 whatever the hour angle,
// and the altitude as +-90 degrees.
TEST(Horizon, AtTheZenithOrNadirTheAzimuthIsZero)
{
    // 51o28'38" in radians as -a and -D make it, the double nearest the
    // exact angle (tests/derive/report.py --detail on the zenith row of
    // cli_test prints it); the sine of the altitude computes just above 1
    // here, on the meridian and a hair off it either way.
    const double lat = 0.8984470175585699;
    for (double off : {0.0, 1e-9, -1e-9}) {
        view up = at(lat, 1.0 + off, 1.0, lat);
        EXPECT_EQ(up.alt, halfpi) << off;
        EXPECT_EQ(up.az, 0) << off;
        view down = at(lat, 1.0 + off, 1.0 - pi, -lat);
        EXPECT_EQ(down.alt, -halfpi) << off;
        EXPECT_EQ(down.az, 0) << off;
    }
    view meridian = at(lat, 1.0, 1.0, lat);
    EXPECT_EQ(meridian.ha, 0);

    // The pole star of a pole: -a 90 and -D 90 or -90, as the place and the
    // equatorial conversion make them, at any hour angle.
    const double pole = toradians(90, 0, 0);
    double ra, dec, ddeg;
    for (int sign : {1, -1}) {
        equatorial(0, 0, 0, 90 * sign, 0, 0, &ra, &dec, &ddeg);
        for (double gst = 0; gst < twopi; gst += 0.25) {
            view v = at(pole, gst, ra, dec);
            EXPECT_EQ(v.alt, sign * halfpi) << gst;
            EXPECT_EQ(v.az, 0) << sign << " at " << gst;
        }
    }
}

TEST(Horizon, AtThePolesTheAzimuthFollowsTheHourAngle)
{
    for (double ha : {0.5, 2.0, 4.0}) {
        view n = at(halfpi, ha, 0, 0.3);
        EXPECT_NEAR(n.az, pfmod(ha + pi, twopi), 1e-9) << ha;
        view s = at(-halfpi, ha, 0, 0.3);
        EXPECT_NEAR(s.az, pfmod(twopi - ha, twopi), 1e-9) << ha;
    }
}

} // namespace
} // namespace skyfix
