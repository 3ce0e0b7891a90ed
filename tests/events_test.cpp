// The search for rising, transit, setting and twilight: against a
// brute-force reference worked without the program, and a textbook's
// worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "astro/astro.hpp"
#include "astro/events.hpp"
#include "astro/sky.hpp"

namespace skyfix {
namespace {

constexpr double deg = pi / 180;
constexpr double arcsec = deg / 3600;
constexpr double daysecs = 86400;

// The bounds of the bodies' own errors that a time may inherit, in
// arcseconds on the sky: ERFA's series (eraEpv00 for the Sun, eraMoon98,
// eraPlan94) in the order of body.
constexpr double modelerror[nbodies] = {1, 15, 3, 15, 75, 100, 120, 120, 20};

// The search's frames for catalogue places and bodies: within 0.02" of
// locate's places (events.hpp).
constexpr double frameerror = 0.02;  // arcseconds

// The difference between Saemundsson's refraction at the horizon, which the
// reference takes with -r, and skyfix's own (in the airs of the reference,
// up to 0.34'): a margin of half an arcminute.
constexpr double refractionslack = 30;  // arcseconds

// A sexagesimal argument as the reference writes it, "42o2'", "-5o23'28",
// "6h45m8.917s", "78": its first unit (degrees or hours), with the sign.
double sexa(const std::string &text)
{
    const char *p = text.c_str();
    bool neg = *p == '-';
    if (*p == '-' || *p == '+')
        p++;
    double v = 0, unit = 1;
    while (*p != '\0') {
        char *end;
        v += std::strtod(p, &end) / unit;
        unit *= 60;
        p = *end != '\0' ? end + 1 : end;  // past the mark
    }
    return neg ? -v : v;
}

std::vector<std::string> split(const std::string &s, const std::string &sep)
{
    std::vector<std::string> v;
    for (std::size_t b = 0, e;; b = e + sep.size()) {
        e = s.find(sep, b);
        v.push_back(s.substr(b, e == std::string::npos ? e : e - b));
        if (e == std::string::npos)
            return v;
    }
}

// One event list of the reference: its times in seconds of the day, or a
// word for none ("up", "down", "none"; "above", "below" for a twilight).
struct times {
    std::vector<double> t;
    std::string word;
};

times readtimes(const std::string &s)
{
    times r;
    if (s[0] >= '0' && s[0] <= '9') {
        for (const std::string &x : split(s, ","))
            r.t.push_back(std::atof(x.c_str()));
    } else {
        r.word = s;
    }
    return r;
}

// A row of tests/fixtures/events.txt, as the search takes it.
struct row {
    std::string line;   // the command line's options
    std::string name;   // the body, or "plain" or "catalogue"
    object o;
    site s;
    double r0 = stdrefraction, jd0 = 0;
    times rise, set, transit;
    std::vector<double> transitalt;  // degrees, geometric
    std::vector<times> twilight;     // begin, end of civil, nautical, astro
    bool swe = false, saemundsson = false;
    std::vector<double> sens;        // rise, transit, set[, civil, ...]
};

row readrow(const std::string &text)
{
    row r;
    std::vector<std::string> f = split(text, " | ");
    r.line = f.at(0);
    std::vector<std::string> w = split(f[0], " ");
    std::map<std::string, std::string> opt;
    for (std::size_t i = 0; i + 1 < w.size(); i += 2)
        opt[w[i]] = w[i + 1];

    int mo, day, yr;
    std::sscanf(opt.at("-d").c_str(), "%d/%d/%d", &mo, &day, &yr);
    // The zone's hours and minutes, both with its sign.
    const std::string &z = opt.at("-z");
    int sign = z[0] == '-' ? -1 : 1;
    int h = 0, m = 0;
    std::sscanf(z.c_str() + (z[0] == '-'), "%d:%d", &h, &m);
    r.jd0 = julian(yr, mo, day, 0, 0, 0, sign * h, sign * m);

    r.s.lat = sexa(opt.at("-a")) * deg;
    r.s.lon = sexa(opt.at("-o")) * deg;
    if (opt.count("-r")) {
        std::vector<std::string> air = split(opt["-r"], "/");
        r.s.phpa = std::atof(air[0].c_str());
        if (air.size() > 1)
            r.s.tc = std::atof(air[1].c_str());
        // No air, no refraction at the horizon.
        r.r0 = r.s.phpa != 0 ? horizonrefraction(r.s.phpa, r.s.tc) : 0;
    }
    if (opt.count("-b")) {
        r.o.k = kind::body;
        r.name = opt["-b"];
        for (int i = 0; i < nbodies; i++)
            if (r.name == bodynames[i])
                r.o.b = static_cast<body>(i);
    } else {
        r.o.ra = sexa(opt.at("-R")) * 15 * deg;
        r.o.dec = sexa(opt.at("-D")) * deg;
        r.name = "plain";
        if (opt.count("-e")) {
            r.o.k = kind::catalogue;
            r.o.epoch = std::atof(opt["-e"].c_str());
            r.name = "catalogue";
        }
    }

    r.rise = readtimes(f.at(1).substr(5));
    std::string tr = f.at(2).substr(8);
    if (tr == "none -") {
        r.transit.word = "none";
    } else {
        for (const std::string &x : split(tr, ",")) {
            double t, a;
            std::sscanf(x.c_str(), "%lf %lf", &t, &a);
            r.transit.t.push_back(t);
            r.transitalt.push_back(a);
        }
    }
    r.set = readtimes(f.at(3).substr(4));
    std::string tw = f.at(4).substr(9);
    if (tw != "-")
        for (const std::string &x : split(tw, " "))
            r.twilight.push_back(readtimes(x));
    std::vector<std::string> route = split(f.at(5), ",");
    r.swe = route[0] == "swe";
    r.saemundsson = route.size() > 1 && route[1] == "saemundsson";
    for (const std::string &x : split(f.at(6).substr(5), " "))
        r.sens.push_back(std::atof(x.c_str()));
    return r;
}

std::vector<row> fixture()
{
    std::vector<row> rows;
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/events.txt", "r");
    if (f == nullptr) {
        ADD_FAILURE() << "cannot read " SKYFIX_FIXTURES "/events.txt";
        return rows;
    }
    char buf[1024];
    while (std::fgets(buf, sizeof buf, f) != nullptr) {
        std::string l = buf;
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        if (!l.empty() && l[0] != '#')
            rows.push_back(readrow(l));
    }
    std::fclose(f);
    return rows;
}

// The crossings of one level in one direction, in seconds of the day.
std::vector<double> pick(const crossings &c, double jd0, bool up)
{
    std::vector<double> v;
    for (int i = 0; i < c.n; i++)
        if (c.up[i] == up)
            v.push_back((c.jd[i] - jd0) * daysecs);
    return v;
}

// The largest difference from the reference of an object's events.
struct worst {
    double dt = 0;      // seconds
    double place = 0;   // the same as an error of place: over the event's
                        // sensitivity, arcseconds
    std::string line;   // the row of the largest dt
};

// Compares one kind of event with the reference: the same number, each
// within tol seconds.  Where the search found none, the reference's word
// for the day must be "none", or the state that the found state names.
void compare(const char *what, const times &want,
             const std::vector<double> &got, const std::string &gotword,
             double tol, double sens, const std::string &line, worst *w)
{
    if (want.t.empty()) {
        EXPECT_TRUE(got.empty()) << what << " found, none in the reference";
        EXPECT_EQ(gotword, want.word) << what;
        return;
    }
    ASSERT_EQ(got.size(), want.t.size()) << what;
    for (std::size_t i = 0; i < got.size(); i++) {
        double d = std::fabs(got[i] - want.t[i]);
        EXPECT_LE(d, tol) << what << " " << i << " at " << got[i]
                          << " s, the reference " << want.t[i] << " s";
        if (d > w->dt) {
            w->dt = d;
            w->line = line;
        }
        if (sens > 0)
            w->place = std::fmax(w->place, d / sens);
    }
}

// What the search says of a level crossed in neither direction, in the
// reference's words: for the horizon "up" or "down", for a twilight
// "above" or "below"; "none" when it is crossed the other way.
std::string word(const crossings &c, bool horizon)
{
    if (c.n > 0)
        return "none";
    if (horizon)
        return c.above ? "up" : "down";
    return c.above ? "above" : "below";
}

// The rows of the reference with air (-r P/T, P not 0), or those without,
// through events, each compared with the reference; the largest
// differences shown for each object.
//
// The same number and kinds of events, and the same state of a day
// without them.  The times: for the plain model, whose formulas the
// reference repeats, and for catalogue places, whose model is the same
// (the IAU's, through astropy: within 0.005" for these places), 0.05 s, ten
// times the search's own tolerance, and for catalogue places the row's
// sensitivity times the 0.02" that the search's interpolated frames may
// add (Polaris transits 6 s later for each arcsecond).  For the bodies,
// 0.5 s and the row's sensitivity (seconds of time per arcsecond) times the
// body's model error (ERFA's series against DE431).  With air the
// reference takes the horizon's refraction from Saemundsson's formula and
// skyfix from its own: a margin of half an arcminute on rising and
// setting.  The transit's geometric altitude within 0.2" (the reference
// gives 0.36"), and the model error for a body.
void againstreference(bool air)
{
    std::vector<row> rows = fixture();
    ASSERT_GE(rows.size(), 80u);
    std::map<std::string, worst> worsts;
    for (const row &r : rows) {
        if ((r.s.phpa != 0) != air)
            continue;
        SCOPED_TRACE(r.line);
        almanac a;
        ASSERT_EQ(events(r.o, r.s, r.r0, r.jd0, &a), where::ok);
        double bound = r.swe ? modelerror[static_cast<int>(r.o.b)] : 0;
        auto tol = [&](int k) {
            double t = r.swe ? 0.5 + r.sens[k] * bound : 0.05;
            if (r.o.k == kind::catalogue)
                t += r.sens[k] * frameerror;
            if (r.saemundsson && k != 1)
                t += r.sens[k] * refractionslack;
            return t;
        };
        worst &w = worsts[r.name];
        std::string hw = word(a.horizon, true);
        compare("rising", r.rise, pick(a.horizon, r.jd0, true), hw, tol(0),
                r.sens[0], r.line, &w);
        compare("setting", r.set, pick(a.horizon, r.jd0, false), hw, tol(2),
                r.sens[2], r.line, &w);

        std::vector<double> tr;
        for (int i = 0; i < a.ntransits; i++)
            tr.push_back((a.transit[i] - r.jd0) * daysecs);
        compare("transit", r.transit, tr, "none", tol(1), r.sens[1], r.line,
                &w);
        for (std::size_t i = 0; i < r.transitalt.size() &&
                                i < static_cast<std::size_t>(a.ntransits);
             i++) {
            // Refracted in air: geometric only without it.
            if (air)
                EXPECT_GT(a.transitalt[i] / deg, r.transitalt[i])
                    << "altitude at transit " << i << ", refracted";
            else
                EXPECT_NEAR(a.transitalt[i] / deg, r.transitalt[i],
                            (0.2 + bound) / 3600)
                    << "altitude at transit " << i;
        }

        bool sun = r.o.k == kind::body && r.o.b == body::sun;
        ASSERT_EQ(r.twilight.size(), sun ? 6u : 0u);
        for (int j = 0; sun && j < ntwilights; j++) {
            double t = 0.5 + r.sens[3 + j] * bound;
            std::string tw = word(a.twilight[j], false);
            compare("twilight begins", r.twilight[2 * j],
                    pick(a.twilight[j], r.jd0, true), tw, t, r.sens[3 + j],
                    r.line, &w);
            compare("twilight ends", r.twilight[2 * j + 1],
                    pick(a.twilight[j], r.jd0, false), tw, t, r.sens[3 + j],
                    r.line, &w);
        }
    }
    for (const auto &[name, w] : worsts)
        std::printf("%-9s largest difference %7.3f s (%s); as an error of "
                    "place %.3f\"\n",
                    name.c_str(), w.dt, w.line.c_str(), w.place);
}

// Every row of the reference without air: each event of the row's day,
// found by sampling the object's place every minute and bisecting, from
// the Swiss Ephemeris (bodies), astropy (catalogue places) and the plain
// model's own formulas (coordinates of the date) (tests/derive/events.py).
// With -r 0 there is no refraction at the horizon.
TEST(Events, AgreeWithTheBruteForceReference)
{
    againstreference(false);
}

// The rows with air: the horizon's refraction is that of the air.
TEST(Events, AgreeWithTheBruteForceReferenceInAir)
{
    againstreference(true);
}

// Meeus, Astronomical Algorithms (2nd ed., 1998), Example 15.a: Venus from
// Boston (42 20' N, 71 05' W) on 1988 March 20 rises at m1 = 0.51766,
// transits at m0 = 0.81980 and sets at m2 = 0.12130 of the UT day, that is
// 12h25m26s, 19h40m30s and 2h54m40s UT, for h0 = -0 34'.  The book's
// method ignores the parallax (11" for Venus then, some 1.3 s at rising
// and setting there) and interpolates the geocentric places of three days
// at 0h TD; its m are given to 0.00001 day, 0.86 s.  So the transit within
// 1 s, the rising and setting within 3 s.
TEST(Events, MeeusVenusFromBoston)
{
    object o;
    o.k = kind::body;
    o.b = body::venus;
    site s;
    s.lat = (42 + 20.0 / 60) * deg;
    s.lon = (71 + 5.0 / 60) * deg;
    double jd0 = julian(1988, 3, 20, 0, 0, 0, 0, 0);
    almanac a;
    ASSERT_EQ(events(o, s, stdrefraction, jd0, &a), where::ok);
    ASSERT_EQ(a.horizon.n, 2);
    ASSERT_EQ(a.ntransits, 1);
    EXPECT_FALSE(a.horizon.up[0]);  // it sets first, in the early morning
    EXPECT_TRUE(a.horizon.up[1]);
    EXPECT_NEAR((a.horizon.jd[0] - jd0) * daysecs, 0.12130 * daysecs, 3);
    EXPECT_NEAR((a.horizon.jd[1] - jd0) * daysecs, 0.51766 * daysecs, 3);
    EXPECT_NEAR((a.transit[0] - jd0) * daysecs, 0.81980 * daysecs, 1);
}

} // namespace
} // namespace skyfix
