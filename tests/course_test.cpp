// The frames of a table's moments close together, taken along a course:
// against the frames of each moment computed whole, and what it costs.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <random>

#include "angles.hpp"
#include "astro/frame.hpp"
#include "astro/recall.hpp"
#include "astro/sky.hpp"
#include "bodies.hpp"

namespace skyfix {
namespace {

constexpr double arcsec = rad / 3600;

// The difference of two angles, radians, in arcseconds.
double apart(double a, double b)
{
    return std::fabs(eraAnpm(a - b)) / arcsec;
}

// Tables of a minute to half an hour a step at random moments of
// the full model's years and random sites: each moment's place through
// the course and through a frame of its own agree to the rounding of the
// series' own time, 1e-12 of a day near 2000 and 6e-11 (5 us) near 1000
// and 3000, in which the Moon moves 1e-7" and 6e-6".  A course that
// skipped or misplaced a point would be off by arcseconds; one of points
// twelve hours apart, by 1.5e-4"; a day apart, by 0.03".
TEST(Course, FollowsTheFramesOfEachMoment)
{
    std::mt19937 rng(2027);
    std::uniform_real_distribution<double> u(0, 1);
    object objects[4];
    objects[0].k = objects[1].k = objects[2].k = kind::body;
    objects[0].b = body::moon;
    objects[1].b = body::sun;
    objects[2].b = body::mars;
    objects[3].k = kind::catalogue;
    objects[3].ra = 4.2;
    objects[3].dec = -0.5;
    objects[3].epoch = 1950;
    double worst = 0;
    for (int table = 0; table < 24; table++) {
        const object &o = objects[table % 4];
        double jd0 = 2086308.0 + u(rng) * 730000;  // 1000 to 3000
        double step = (1 + std::floor(u(rng) * 30)) / 1440;
        site s;
        s.lat = (u(rng) - 0.5) * 3.1;
        s.lon = (u(rng) - 0.5) * 6.2;
        constexpr int count = 600;
        recall kept;
        follow(o, jd0, step, count, &kept);
        ASSERT_TRUE(kept.following);
        for (int k = 0; k < count; k += 7) {
            double jd = jd0 + k * step;
            position a, b;
            ASSERT_EQ(locate(o, jd, s, &a, &kept), outcome::ok);
            ASSERT_EQ(locate(o, jd, s, &b), outcome::ok);
            double d = std::fmax(
                std::fmax(apart(a.ra, b.ra) * std::cos(b.dec),
                          apart(a.dec, b.dec)),
                std::fmax(apart(a.ha, b.ha) * std::cos(b.dec),
                          std::fmax(apart(a.alt, b.alt),
                                    apart(a.az, b.az) * std::cos(b.alt))));
            worst = std::fmax(worst, d);
        }
        unfollow(&kept);
        EXPECT_FALSE(kept.following);
        EXPECT_FALSE(kept.held);
    }
    EXPECT_LT(worst, 2e-5) << "arcseconds";
}

// The course serves tables it pays for: close steps and enough moments,
// of the full model; a frame of its own for each moment of the others.
TEST(Course, OnlyWhereItPays)
{
    object moon;
    moon.k = kind::body;
    moon.b = body::moon;
    object date;  // coordinates of the date: no frame at all
    struct {
        const object *o;
        double step;  // minutes
        long count;
        bool follows;
    } cases[] = {
        {&moon, 1, 16, true},    {&moon, 30, 1000, true},
        {&moon, 1, 15, false},   {&moon, 31, 1000, false},
        {&moon, 0, 1000, false}, {&date, 1, 1000, false},
    };
    for (const auto &c : cases) {
        recall kept;
        follow(*c.o, 2458119.5, c.step / 1440, c.count, &kept);
        EXPECT_EQ(kept.following, c.follows)
            << c.step << " min, " << c.count << " moments";
    }
}

// A day of the Moon a minute a step costs some twenty points, not 1,440
// frames.
TEST(Course, ComputesEachPointOnce)
{
    object moon;
    moon.k = kind::body;
    moon.b = body::moon;
    site s;
    recall kept;
    follow(moon, 2458119.5, 1.0 / 1440, 1440, &kept);
    int fresh = 0;  // points computed
    long last = course::none;
    for (int k = 0; k < 1440; k++) {
        position p;
        ASSERT_EQ(locate(moon, 2458119.5 + k / 1440.0, s, &p, &kept),
                  outcome::ok);
        for (const course::point &q : kept.c.at)
            if (q.index > last) {
                fresh++;
                last = q.index;
            }
    }
    unfollow(&kept);
    // A point every two hours, and four on each side of the day.
    EXPECT_LE(fresh, 12 + 8);
}

}  // namespace
}  // namespace skyfix
