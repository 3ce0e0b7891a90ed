// The Moon's phase: its fraction lit and its principal phases against
// Meeus's worked examples and the Swiss Ephemeris (tests/derive/phase.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "angles.hpp"
#include "astro/deltat.hpp"
#include "astro/phase.hpp"
#include "defaults.hpp"

using namespace skyfix;

namespace {

constexpr double day = secondsperday;

// A moment of TT as the moment (UT) that the program takes.
double utof(double tt)
{
    double jd = tt;
    for (int k = 0; k < 4; k++)
        jd = tt - ttut(jd) / day;
    return jd;
}

double ttof(double jd)
{
    return jd + ttut(jd) / day;
}

struct phaserow {
    double from;  // TT
    int q;
    double tt;
};

struct litrow {
    double jd;  // UT
    double lat, lonw;
    double i, k, gi, gk;  // degrees; topocentric, then geocentric
};

struct fixture {
    std::vector<phaserow> phases;
    std::vector<litrow> lits;
};

fixture readfixture()
{
    fixture fx;
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/phase.txt", "r");
    if (f == nullptr)
        return fx;
    char line[512];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        phaserow p;
        litrow l;
        if (std::sscanf(line, "phase %lf %d %lf", &p.from, &p.q, &p.tt) == 3)
            fx.phases.push_back(p);
        else if (std::sscanf(line, "lit %lf %lf %lf %lf %lf %lf %lf", &l.jd,
                             &l.lat, &l.lonw, &l.i, &l.k, &l.gi, &l.gk) == 7)
            fx.lits.push_back(l);
    }
    std::fclose(f);
    return fx;
}

}  // namespace

// Meeus, Astronomical Algorithms, Example 48.a: 1992 April 12, 0h TD,
// seen from the Earth's centre, i = 69.0756 degrees and k = 0.6786 (the
// book's lower-accuracy positions; the Swiss Ephemeris gives 69.0762 and
// 0.67856, tests/derive/phase.py --meeus).
TEST(Phase, MeeusExample48a)
{
    double i, k;
    ASSERT_EQ(moonlit(utof(2448724.5), nullptr, &i, &k), outcome::ok);
    EXPECT_NEAR(i * degreesperradian, 69.0756, 0.002);
    EXPECT_NEAR(k, 0.6786, 0.00005);
}

// Example 49.a: the new moon of 1977 February 18, 3h37m42s TD by the
// chapter's series, 3h37m40s by the full theories (the Swiss Ephemeris:
// 3h37m39.86s).
TEST(Phase, MeeusExample49a)
{
    int q = -1;
    double t = 0;
    ASSERT_EQ(nextphase(utof(2443186.5), &q, &t), outcome::ok);
    EXPECT_EQ(q, 0);
    double book = 2443192.5 + (3 * 3600 + 37 * 60 + 40) / day;
    EXPECT_NEAR((ttof(t) - book) * day, 0, 2.0);
    EXPECT_NEAR((ttof(t) - (book + 2 / day)) * day, 0, 60.0);
}

// Example 47.a's Moon, 1992 April 12, 0h TD: apparent longitude
// 133.167265 degrees by the chapter's truncated series, 133.166723 by the
// Swiss Ephemeris (tests/fixtures/meeus.txt); the Sun's then, 22.339787 by
// the Swiss Ephemeris (tests/derive/phase.py's ecliptic).  Each holds the
// nutation in longitude, which the elongation does not see.
TEST(Phase, MeeusExample47aLongitudes)
{
    double moon, sun, e;
    ASSERT_EQ(longitudes(utof(2448724.5), &moon, &sun, &e), outcome::ok);
    EXPECT_NEAR(moon * degreesperradian, 133.166723, 0.5 / 3600);
    EXPECT_NEAR(moon * degreesperradian, 133.167265, 3.0 / 3600);
    EXPECT_NEAR(sun * degreesperradian, 22.339787, 0.1 / 3600);
    EXPECT_NEAR(e * degreesperradian, 133.166723 - 22.339787, 0.5 / 3600);
}

// Within 60 s of the Swiss Ephemeris's moments over 1900-2100 and beyond;
// the series reach the seconds.
TEST(Phase, PrincipalPhasesAgreeWithTheSwissEphemeris)
{
    fixture fx = readfixture();
    ASSERT_GE(fx.phases.size(), 48u) << SKYFIX_FIXTURES "/phase.txt";
    double worst = 0, near = 0;  // all; 1900-2100
    for (const phaserow &p : fx.phases) {
        int q = -1;
        double t = 0;
        ASSERT_EQ(nextphase(utof(p.from), &q, &t), outcome::ok) << p.from;
        EXPECT_EQ(q, p.q) << p.from;
        double off = (ttof(t) - p.tt) * day;
        EXPECT_LT(std::fabs(off), 60.0) << p.from;
        worst = std::fmax(worst, std::fabs(off));
        if (p.tt >= 2415020.5 && p.tt < 2488069.5)
            near = std::fmax(near, std::fabs(off));
    }
    // The measured agreement, which the documents state.
    EXPECT_LT(worst, 5.0);
    std::printf("principal phases: worst %.2f s over 1900-2100, %.2f s of "
                "all %zu\n",
                near, worst, fx.phases.size());
}

// Within 0.1 percentage point, from a site and from the Earth's centre.
TEST(Phase, FractionLitAgreesWithTheSwissEphemeris)
{
    fixture fx = readfixture();
    ASSERT_GE(fx.lits.size(), 40u) << SKYFIX_FIXTURES "/phase.txt";
    double worst = 0;
    for (const litrow &l : fx.lits) {
        site s;
        s.lat = l.lat * rad;
        s.lon = l.lonw * rad;
        double i, k, gi, gk;
        ASSERT_EQ(moonlit(l.jd, &s, &i, &k), outcome::ok) << l.jd;
        ASSERT_EQ(moonlit(l.jd, nullptr, &gi, &gk), outcome::ok) << l.jd;
        EXPECT_NEAR(k, l.k, 0.001) << l.jd;
        EXPECT_NEAR(gk, l.gk, 0.001) << l.jd;
        EXPECT_NEAR(i * degreesperradian, l.i, 0.01) << l.jd;
        worst = std::fmax(worst, std::fabs(k - l.k));
        worst = std::fmax(worst, std::fabs(gk - l.gk));
    }
    std::printf("fraction lit: worst %.6f percentage points of %zu\n",
                worst * 100, 2 * fx.lits.size());
}

// The phase's name about a principal phase of the fixture: its own name
// within a day either side, else the stretch's by the elongation.
TEST(Phase, NamesAQuarterOnlyWithinADayOfIt)
{
    fixture fx = readfixture();
    ASSERT_GE(fx.phases.size(), 4u);
    struct {
        double offset;  // days from the phase
        int name;       // for a phase q: 2 q plus this, modulo 8
    } cases[] = {
        {-1.2, -1}, {-1.02, -1}, {-0.98, 0}, {-0.3, 0}, {0.001, 0},
        {0.5, 0},   {0.98, 0},   {1.02, 1},  {2.0, 1},
    };
    site s;
    s.lat = 42 * rad;
    s.lon = 88 * rad;
    for (int r = 0; r < 4; r++) {
        const phaserow &p = fx.phases[static_cast<std::size_t>(r)];
        double t = utof(p.tt);
        for (const auto &c : cases) {
            lunar l;
            ASSERT_EQ(moonphase(t + c.offset, s, &l), outcome::ok);
            EXPECT_EQ(l.name, (2 * p.q + c.name + nphasenames) % nphasenames)
                << p.tt << " " << c.offset;
        }
    }
}

// The next four follow one another a quarter of a lunation apart, in time
// order, the first after the moment.
TEST(Phase, NextFourInTimeOrder)
{
    fixture fx = readfixture();
    site s;
    for (const phaserow &p : fx.phases) {
        lunar l;
        double jd = utof(p.from);
        ASSERT_EQ(moonphase(jd, s, &l), outcome::ok);
        ASSERT_EQ(l.n, 4);
        EXPECT_EQ(l.quarter[0], p.q);
        EXPECT_NEAR((ttof(l.jd[0]) - p.tt) * day, 0, 60.0);
        double last = jd;
        for (int j = 0; j < nquarters; j++) {
            EXPECT_EQ(l.quarter[j], (p.q + j) % nquarters);
            EXPECT_GT(l.jd[j] - last, j == 0 ? 0 : 6.0);
            EXPECT_LT(l.jd[j] - last, 9.0);
            last = l.jd[j];
        }
    }
}

// The search stops at the end of the year 3000 and says how far it came.
TEST(Phase, StopsAtTheEndOfTheYears)
{
    site s;
    struct {
        double before;  // days before the end of the years
        int least, most;
    } cases[] = {{40, 4, 4}, {20, 2, 3}, {10, 1, 2}, {0.0001, 0, 1}};
    for (const auto &c : cases) {
        lunar l;
        ASSERT_EQ(moonphase(lastjd - c.before, s, &l), outcome::ok);
        EXPECT_GE(l.n, c.least) << c.before;
        EXPECT_LE(l.n, c.most) << c.before;
        for (int j = 0; j < l.n; j++)
            EXPECT_LT(l.jd[j], lastjd);
        for (int j = 1; j < nquarters; j++)
            EXPECT_EQ(l.quarter[j], (l.quarter[0] + j) % nquarters);
    }
    int q;
    double t, i, k;
    EXPECT_EQ(nextphase(lastjd, &q, &t), outcome::years);
    EXPECT_EQ(moonlit(firstjd - 1, &s, &i, &k), outcome::years);
    lunar l;
    EXPECT_EQ(moonphase(lastjd + 1, s, &l), outcome::years);
}
