// The search for rising, transit, setting and twilight: against a
// brute-force reference worked without the program, a textbook's worked
// example, and what every day's events must be, for random objects, places
// and days.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "astro/astro.hpp"
#include "astro/catalogue.hpp"
#include "astro/events.hpp"
#include "astro/deltat.hpp"
#include "astro/frame.hpp"
#include "astro/refract.hpp"
#include "astro/sky.hpp"
#include "bodies_fixture.hpp"

namespace skyfix {
namespace {

constexpr double deg = pi / 180;
constexpr double arcsec = deg / 3600;
constexpr double daysecs = 86400;

// The bounds of the bodies' own errors that a time may inherit, in
// arcseconds on the sky: the series (eraEpv00 for the Sun, ELP/MPP02 for
// the Moon, VSOP87 for the planets), as the bodies' tests hold them
// (bodies_fixture.hpp).
constexpr const double *modelerror = bodyfixture::target;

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
        r.s.air = true;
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
// body's model error (the series against DE431).  With air the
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
        ASSERT_EQ(events(r.o, r.s, r.jd0, 1, &a), outcome::ok);
        double bound = r.swe ? modelerror[static_cast<int>(r.o.b)] : 0;
        auto tol = [&](std::size_t k) {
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
        for (std::size_t j = 0; sun && j < ntwilights; j++) {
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
    ASSERT_EQ(events(o, s, jd0, 1, &a), outcome::ok);
    ASSERT_EQ(a.horizon.n, 2);
    ASSERT_EQ(a.ntransits, 1);
    EXPECT_FALSE(a.horizon.up[0]);  // it sets first, in the early morning
    EXPECT_TRUE(a.horizon.up[1]);
    EXPECT_NEAR((a.horizon.jd[0] - jd0) * daysecs, 0.12130 * daysecs, 3);
    EXPECT_NEAR((a.horizon.jd[1] - jd0) * daysecs, 0.51766 * daysecs, 3);
    EXPECT_NEAR((a.transit[0] - jd0) * daysecs, 0.81980 * daysecs, 1);
}

// A random object, place, day and air for the property test below, with
// the command line that shows the same day.
struct draw {
    object o;
    site s;         // without air: the search follows geometric altitudes
    double r0;
    double jd0;
    std::string line;
    bool air = false;          // the air of the command line (-r), which
    double phpa = 0, tc = 10;  // the search is given
};

// An angle of whole arcseconds (or seconds of time) as an option takes it.
std::string sexagesimal(long secs, char d, char m, char s)
{
    char buf[64];
    long a = secs < 0 ? -secs : secs;
    std::snprintf(buf, sizeof buf, "%s%ld%c%ld%c%ld%s", secs < 0 ? "-" : "",
                  a / 3600, d, a / 60 % 60, m, a % 60,
                  s != 0 ? std::string(1, s).c_str() : "");
    return buf;
}

// The level that an altitude crosses at rising and setting, for the place
// p of the object at that moment.
double risinglevel(const draw &d, const position &p)
{
    if (d.o.k == kind::body && d.o.b == body::sun)
        return -d.r0 - sunsemidiameter;
    if (d.o.k == kind::body && d.o.b == body::moon)
        return -d.r0 - p.sd;
    return -d.r0;
}

// What the random draws are: any object; the Moon (or one time in three
// the Sun) beyond 60 degrees of latitude; the Moon where one of its
// culminations comes within 0.1 degree of its level.
enum class drawn { any, polar, grazing };

// A random draw: of any, two in three a star of the date, else a catalogue
// place or a body; on any day of the full model's years, at any place.
draw random(std::mt19937_64 &g, drawn what)
{
    bool polar = what == drawn::polar, grazing = what == drawn::grazing;
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(g);
    };
    auto whole = [&](long a, long b) {
        return std::uniform_int_distribution<long>(a, b)(g);
    };
    draw d;
    std::string obj;
    long pick = what != drawn::any ? 100 : whole(0, 99);
    if (pick < 67) {
        // A star of the date; its declination uniform on the sphere.
        long ra = whole(0, 86399);
        long dec = std::lround(std::asin(uniform(-1, 1)) / arcsec);
        d.o.k = kind::date;
        d.o.ra = static_cast<double>(ra) * 15 * arcsec;
        d.o.dec = static_cast<double>(dec) * arcsec;
        obj = "-R " + sexagesimal(ra, 'h', 'm', 's') + " -D " +
              sexagesimal(dec, 'o', '\'', 0);
    } else if (pick < 75) {
        long ra = whole(0, 86399);
        long dec = std::lround(std::asin(uniform(-1, 1)) / arcsec);
        d.o.k = kind::catalogue;
        d.o.ra = static_cast<double>(ra) * 15 * arcsec;
        d.o.dec = static_cast<double>(dec) * arcsec;
        d.o.epoch = whole(0, 1) == 0 ? 2000
                                     : static_cast<double>(whole(1000, 3000));
        obj = "-R " + sexagesimal(ra, 'h', 'm', 's') + " -D " +
              sexagesimal(dec, 'o', '\'', 0) + " -e " +
              std::to_string(static_cast<long>(d.o.epoch));
    } else {
        // The bodies, the Moon and the Sun more often.
        long b = whole(0, nbodies + 5);
        b = b >= nbodies ? b % 2 : b;
        if (what != drawn::any)
            b = polar && whole(0, 2) == 0 ? 0 : 1;
        d.o.k = kind::body;
        d.o.b = static_cast<body>(b);
        obj = std::string("-b ") + bodynames[b];
    }

    int yr, mo, day, tz, tzm;
    for (;;) {
        yr = static_cast<int>(whole(1000, 3000));
        mo = static_cast<int>(whole(1, 12));
        day = static_cast<int>(whole(1, 28));
        tz = static_cast<int>(whole(-12, 12));
        tzm = static_cast<int>(whole(0, 3)) * 15 * (tz < 0 ? -1 : 1);
        d.jd0 = julian(yr, mo, day, 0, 0, 0, tz, tzm);
        if (d.jd0 >= firstjd && d.jd0 + 1 <= lastjd)
            break;
    }

    std::string air;
    switch (whole(0, 3)) {
    case 0:
        d.r0 = 0;
        d.air = true;
        air = " -r 0";
        break;
    case 1: {
        long p = whole(500, 1100), t = whole(-40, 40);
        d.r0 = horizonrefraction(static_cast<double>(p),
                                 static_cast<double>(t));
        d.air = true;
        d.phpa = static_cast<double>(p);
        d.tc = static_cast<double>(t);
        air = " -r " + std::to_string(p) + "/" + std::to_string(t);
        break;
    }
    default:
        d.r0 = stdrefraction;
    }
    // Latitude uniform in degrees, so that the polar regions come often.
    long lat = polar ? whole(60 * 3600, 90 * 3600) * (whole(0, 1) ? 1 : -1)
                     : whole(-90 * 3600, 90 * 3600);
    long lon = whole(-180 * 3600, 180 * 3600);
    d.s.lat = static_cast<double>(lat) * arcsec;
    d.s.lon = static_cast<double>(lon) * arcsec;
    if (grazing) {
        // A culmination near the middle of the day at the altitude of the
        // level and up to 0.1 degree off it, by moving the latitude: the
        // upper culmination's altitude is 90 - |lat - dec| degrees, the
        // lower one's |lat + dec| - 90.  The Moon's topocentric place
        // depends on the latitude; a few rounds settle it.
        bool upper = whole(0, 1) == 0;
        double off = uniform(-0.1, 0.1) * deg, t = d.jd0 + 0.5;
        position m;
        locate(d.o, t, d.s, &m);
        double a = upper ? m.dec + (m.dec >= 0 ? -90.8 : 90.8) * deg
                         : (m.dec >= 0 ? 89.2 : -89.2) * deg - m.dec;
        for (int i = 0; i < 4; i++) {
            d.s.lat = std::fmax(-halfpi, std::fmin(halfpi, a));
            for (int j = 0; j < 3; j++) {
                locate(d.o, t, d.s, &m);
                t -= std::remainder(m.ha - (upper ? 0 : pi), 2 * pi) /
                     (2 * pi * 0.966);
            }
            locate(d.o, t, d.s, &m);
            double miss = m.alt - (risinglevel(d, m) + off);
            double slope = upper ? (a < m.dec ? 1 : -1)
                                 : (a + m.dec < 0 ? -1 : 1);
            a -= miss / slope;
        }
        lat = std::lround(std::fmax(-halfpi, std::fmin(halfpi, a)) / arcsec);
        d.s.lat = static_cast<double>(lat) * arcsec;
    }
    char when[64];
    std::snprintf(when, sizeof when, " -d %d/%d/%d -z %s%d:%02d", mo, day, yr,
                  tz < 0 || tzm < 0 ? "-" : "", std::abs(tz), std::abs(tzm));
    d.line = "skyfix " + obj + when + " -a " + sexagesimal(lat, 'o', '\'', 0) +
             " -o " + sexagesimal(lon, 'o', '\'', 0) + air + " -w";
    return d;
}

// Appends a line to a list of faults.
void fault(std::string &faults, const char *fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    faults += buf;
    faults += '\n';
}

// The places that the search may compute for one day: 15 samples, for
// each level a few rounds of false position at each of its crossings and
// a parabola or two where the altitude turns near it, and two transits.
// Measured: at most 65 over every day drawn below; a search that no
// longer converges, or that samples the day far more finely, goes past.
constexpr int maxevaluations = 80;

// What is wrong with the events of a draw's day, as lines of text; empty
// when nothing is.  The day is sampled samples times (see the tests below);
// a sample within slack (radians) of a level may lie on either side of it.
std::string check(const draw &d, std::size_t samples, double slack = 0)
{
    constexpr double close = 0.1 * arcsec;
    std::string faults;
    almanac a;
    site search = d.s;
    search.air = d.air;
    search.phpa = d.phpa;
    search.tc = d.tc;
    if (events(d.o, search, d.jd0, 1, &a) != outcome::ok)
        return "events failed\n";
    if (a.evaluations > maxevaluations)
        fault(faults, "the search computed %d places", a.evaluations);
    bool lost = false;
    auto at = [&](double t) {
        position p{};
        if (locate(d.o, t, d.s, &p) != outcome::ok)
            lost = true;
        return p;
    };
    auto secs = [&](double t) { return (t - d.jd0) * daysecs; };
    std::vector<double> st;
    std::vector<position> sp;
    for (std::size_t k = 0; k <= samples; k++) {
        // The last a millisecond before the day's end: the last day of the
        // full model's years ends where its moments do.
        st.push_back(d.jd0 + (k < samples ? static_cast<double>(k) / static_cast<double>(samples)
                                          : 1 - 0.001 / daysecs));
        sp.push_back(at(st.back()));
    }

    // The levels: the horizon, and for the Sun the twilights.
    bool sun = d.o.k == kind::body && d.o.b == body::sun;
    int levels = sun ? 1 + ntwilights : 1;
    for (int j = 0; j < levels; j++) {
        const crossings &c = j == 0 ? a.horizon : a.twilight[j - 1];
        auto level = [&](const position &p) {
            return j == 0 ? risinglevel(d, p) : twilights[j - 1];
        };
        for (int i = 0; i < c.n; i++) {
            double t = secs(c.jd[i]);
            if (!(t >= 0 && t < daysecs))
                fault(faults, "level %d: a crossing at %.3f s, outside the "
                      "day", j, t);
            if (i > 0 && !(c.jd[i] > c.jd[i - 1]))
                fault(faults, "level %d: crossings out of order at %.3f s", j,
                      t);
            if (i > 0 && c.up[i] == c.up[i - 1])
                fault(faults, "level %d: two crossings the same way, at "
                      "%.3f s", j, t);
            position p = at(c.jd[i]);
            double off = p.alt - level(p);
            if (!(std::fabs(off) <= close))
                fault(faults, "level %d: %s at %.3f s, the altitude %.3f\" "
                      "off the level", j, c.up[i] ? "up" : "down", t,
                      off / arcsec);
        }
        // The side of the level changes between two samples just when an
        // odd number of crossings lies between them.
        for (std::size_t k = 0; k <= samples; k++) {
            bool above = sp[k].alt >= level(sp[k]);
            if (c.n == 0 && c.above != above)
                fault(faults, "level %d: %s it all day, but not at %.0f s", j,
                      c.above ? "above" : "below", secs(st[k]));
            if (k == 0)
                continue;
            bool before = sp[k - 1].alt >= level(sp[k - 1]);
            int inside = 0;
            for (int i = 0; i < c.n; i++)
                inside += c.jd[i] >= st[k - 1] && c.jd[i] < st[k];
            bool near = std::fabs(sp[k].alt - level(sp[k])) < slack ||
                        std::fabs(sp[k - 1].alt - level(sp[k - 1])) < slack;
            if ((inside % 2 == 1) != (above != before) && !near)
                fault(faults, "level %d: the altitude %s side from %.0f s to "
                      "%.0f s, with %d crossings between", j,
                      above != before ? "changes" : "keeps its",
                      secs(st[k - 1]), secs(st[k]), inside);
            // And one crossing between them goes the way the altitude does.
            for (int i = 0; inside == 1 && above != before && i < c.n; i++)
                if (c.jd[i] >= st[k - 1] && c.jd[i] < st[k] &&
                    c.up[i] != above)
                    fault(faults, "level %d: the crossing at %.3f s goes %s, "
                          "the altitude %s", j, secs(c.jd[i]),
                          c.up[i] ? "up" : "down", above ? "rises" : "sinks");
        }
    }

    for (int i = 0; i < a.ntransits; i++) {
        double t = secs(a.transit[i]);
        if (!(t >= 0 && t < daysecs))
            fault(faults, "a transit at %.3f s, outside the day", t);
        if (i > 0 && !(a.transit[i] > a.transit[i - 1]))
            fault(faults, "transits out of order at %.3f s", t);
        position p = at(a.transit[i]);
        // The hour angle as an arc on the sky: near a pole of the sky the
        // place's own small errors make it large.
        double h = std::remainder(p.ha, 2 * pi) * std::cos(p.dec);
        if (!(std::fabs(h) <= close))
            fault(faults, "at the transit at %.3f s the hour angle is %.3f\" "
                  "on the sky", t, h / arcsec);
        // Refracted in the air given.
        double alt = d.phpa != 0 ? refract(p.alt, d.phpa, d.tc) : p.alt;
        if (!(std::fabs(a.transitalt[i] - alt) <= close))
            fault(faults, "the altitude at the transit at %.3f s is off by "
                  "%.3f\"", t, (a.transitalt[i] - alt) / arcsec);
    }
    // The hour angle grows through the day and falls back to 0 at each
    // transit.
    for (std::size_t k = 1; k <= samples; k++) {
        int passes = sp[k].ha < sp[k - 1].ha ? 1 : 0, inside = 0;
        for (int i = 0; i < a.ntransits; i++)
            inside += a.transit[i] >= st[k - 1] && a.transit[i] < st[k];
        if (inside != passes)
            fault(faults, "the hour angle passes 0 %d times from %.0f s to "
                  "%.0f s; the transits found: %d", passes, secs(st[k - 1]),
                  secs(st[k]), inside);
    }
    if (lost)
        faults += "locate failed\n";
    return faults;
}

// Runs check on draws, each sampled samples times, and shows the command
// line of each day that fails, up to 20 of them.
template <typename drawer>
void property(int cases, std::size_t samples, drawer next, double slack = 0)
{
    std::mt19937_64 g(20260619);
    int failed = 0;
    for (int n = 0; n < cases && failed < 20; n++) {
        draw d = next(g);
        std::string faults = check(d, samples, slack);
        if (!faults.empty()) {
            ADD_FAILURE() << d.line << "\n" << faults;
            failed++;
        }
    }
}

// For a few thousand random objects, places, days and airs: every event
// lies in the day, in time order, the crossings of each level alternating
// up and down; at each, the object's geometric altitude as locate gives it
// stands at the level (the Moon's with its semidiameter of that moment),
// within 0.1"; at each transit its hour angle is 0 within 0.1" (on the
// sky), the altitude there the one given.  And none is missed: sampled
// every hour through the day, the altitude changes side of each level
// between two samples exactly when an odd number of crossings lies between
// them (a single one going its way), and stays on the side the search
// gives when there is none; the hour angle passes 0 between two samples
// exactly when a transit lies between them.  A failing case shows the
// command line that prints its day.
TEST(EventsProperty, RandomObjectsPlacesAndDays)
{
    property(3000, 24,
             [](std::mt19937_64 &g) { return random(g, drawn::any); });
}

// The days of the reference, sampled every half hour.
TEST(EventsProperty, TheDaysOfTheReference)
{
    for (const row &r : fixture()) {
        draw d{r.o, r.s, r.r0, r.jd0, "skyfix " + r.line + " -w"};
        d.air = r.s.air;
        d.phpa = r.s.phpa;
        d.tc = r.s.tc;
        d.s.phpa = 0;
        std::string faults = check(d, 48);
        EXPECT_TRUE(faults.empty()) << d.line << "\n" << faults;
    }
}

// The Moon and the Sun at high latitudes, where the change of their
// declinations moves the extremes of their altitudes far from the
// meridian, and they may graze a level: the same checks, sampled every
// three hours.
TEST(EventsProperty, TheMoonAndTheSunNearThePoles)
{
    property(2000, 8,
             [](std::mt19937_64 &g) { return random(g, drawn::polar); });
}

// The Moon where a culmination comes within 0.1 degree of its level: where
// the search looks for the altitude's true extreme, off the meridian.
// Sampled every two hours.
TEST(EventsProperty, TheMoonGrazingItsLevel)
{
    property(600, 12,
             [](std::mt19937_64 &g) { return random(g, drawn::grazing); });
}

// The Moon and the planets from Mercury to Saturn within two degrees of a
// pole, tuned to graze their level with two turns close together.  There
// the altitude is nearly m(t) + A cos H: m the altitude at the pole itself,
// moved by the change of the declination at a rate s, and the small daily
// circle, A = cos lat cos m.  Where A w (w the hour angle's rate) is near
// |s|, the altitude comes to rest in a turn and a turn back, a few hours
// apart or less, at H = 90 degrees (s > 0) or 270, at the altitude m.  The
// draw finds the moment at which m passes the level (stepping from a random
// day until it changes side, then halving), takes the latitude at which
// A w is |s| to within 30 percent, and the longitude at which H is 90 or
// 270 degrees then.
draw nearpole(std::mt19937_64 &g)
{
    auto whole = [&](long a, long b) {
        return std::uniform_int_distribution<long>(a, b)(g);
    };
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(g);
    };
    // clang-format off
    constexpr body pick[] = {body::moon, body::moon, body::moon, body::mercury,
                             body::venus, body::mars, body::jupiter,
                             body::saturn};
    // clang-format on
    for (;;) {
        draw d = random(g, drawn::any);
        d.o = object{};
        d.o.k = kind::body;
        d.o.b = pick[whole(0, std::size(pick) - 1)];
        double north = whole(0, 1) ? 1 : -1;
        site pole = d.s;
        pole.lat = north * halfpi;
        auto off = [&](double t) {
            position p{};
            locate(d.o, t, pole, &p);
            return p.alt - risinglevel(d, p);
        };
        // Ten days at a time, up to 30 years, then halving.
        double jd = d.jd0;
        bool start = off(jd + 0.5) >= 0;
        int k = 0;
        while (k < 1100 && jd + 12 <= lastjd &&
               (off(jd + 10.5) >= 0) == start) {
            jd += 10;
            k++;
        }
        if (k == 1100 || jd + 12 > lastjd)
            continue;
        double lo = jd + 0.5, hi = jd + 10.5;
        while (hi - lo > 1e-5) {
            double mid = (lo + hi) / 2;
            ((off(mid) >= 0) == start ? lo : hi) = mid;
        }
        double tc = lo;
        double rate = (off(tc + 0.01) - off(tc - 0.01)) / 0.02;
        // The latitude.
        double w = 2 * pi * (d.o.b == body::moon ? 0.966 : 1.0027);
        double c = std::fabs(rate) / w * uniform(0.7, 1.3);
        if (!(c < std::sin(2 * deg)))
            continue;
        long lat = std::lround(north * (halfpi - std::asin(c)) / arcsec);
        d.s.lat = static_cast<double>(lat) * arcsec;
        // The longitude, west positive: the hour angle falls as it grows.
        position p{};
        locate(d.o, tc, d.s, &p);
        double h = rate > 0 ? halfpi : 3 * halfpi;
        double lon = std::remainder(d.s.lon + p.ha - h, 2 * pi);
        long lons = std::lround(lon / arcsec);
        d.s.lon = static_cast<double>(lons) * arcsec;

        // The day holding tc, in the line's zone: its date moves by whole
        // days.
        double days = std::floor(tc - d.jd0);
        std::size_t at = d.line.find(" -d ");
        int yr = 0, mo = 0, day = 0;
        std::sscanf(d.line.c_str() + at, " -d %d/%d/%d", &mo, &day, &yr);
        d.jd0 += days;
        if (d.jd0 < firstjd || d.jd0 + 1 > lastjd)
            continue;
        double fd;
        eraJd2cal(julian(yr, mo, day, 0, 0, 0, 0, 0) + days, 0, &yr, &mo,
                  &day, &fd);
        std::string zone = d.line.substr(d.line.find(" -z "));
        zone = zone.substr(0, zone.find(" -a "));
        std::string air = d.line.substr(d.line.find(" -o "));
        air = air.substr(air.find(' ', 4));
        char when[64];
        std::snprintf(when, sizeof when, " -d %d/%d/%d", mo, day, yr);
        d.line = std::string("skyfix -b ") +
                 bodynames[static_cast<int>(d.o.b)] + when + zone + " -a " +
                 sexagesimal(lat, 'o', '\'', 0) + " -o " +
                 sexagesimal(lons, 'o', '\'', 0) + air;
        return d;
    }
}

// Near the poles, every crossing that sampling each minute finds, the
// search finds (with all of check's other checks).  Where the altitude
// barely moves, the search's frames (within frameerror of locate's places)
// may put a crossing on the other side of a sample that lies within them
// of the level.
TEST(EventsProperty, TheMoonAndThePlanetsNearThePoles)
{
    property(300, 1440, nearpole, 2 * frameerror * arcsec);
}

} // namespace
} // namespace skyfix

namespace skyfix {
namespace {

// The next rising, transit and setting after a moment, against the
// altitude and hour angle sampled every five minutes from the moment on for
// three days: where the samples show the first change of side each way
// (or the first passage of the hour angle through 0), the search's event
// lies between those two samples, or at a sample within 1" of the level.
TEST(Next, AgreesWithSampling)
{
    std::mt19937_64 g(20261217);
    constexpr double stepdays = 5.0 / 1440;
    for (int n = 0; n < 150; n++) {
        draw d = random(g, drawn::any);
        double jd = d.jd0 + std::uniform_real_distribution<double>(0, 1)(g);
        site s = d.s;
        s.air = d.air;
        s.phpa = d.phpa;
        s.tc = d.tc;
        upcoming u;
        ASSERT_EQ(next(d.o, s, jd, &u), outcome::ok) << d.line;
        position p{};
        locate(d.o, jd, d.s, &p);
        double prev = p.alt - risinglevel(d, p), prevha = p.ha;
        bool up = false, down = false, tr = false;
        for (int k = 1; k <= 3 * 288; k++) {
            double t = jd + k * stepdays;
            locate(d.o, t, d.s, &p);
            double f = p.alt - risinglevel(d, p);
            bool near = std::fabs(f) < arcsec || std::fabs(prev) < arcsec;
            auto inside = [&](const ahead &e) {
                return e.found && e.jd >= t - stepdays - 1e-7 &&
                       e.jd <= t + 1e-7;
            };
            if (!up && prev < 0 && f >= 0) {
                up = true;
                EXPECT_TRUE(inside(u.rise) || near)
                    << d.line << " -n: rising near " << t;
            }
            if (!down && prev >= 0 && f < 0) {
                down = true;
                EXPECT_TRUE(inside(u.set) || near)
                    << d.line << " -n: setting near " << t;
            }
            if (!tr && p.ha < prevha && prevha - p.ha > 1) {
                tr = true;
                EXPECT_TRUE(inside(u.transit))
                    << d.line << " -n: transit near " << t;
            }
            prev = f;
            prevha = p.ha;
        }
    }
}

// The Sun at 89 N from the polar night of 2026: a search of months, until
// the Sun rises (and at the equinox, grazing, sets again) in March, pinned
// by the places it computes: at most 30 a day on average.
TEST(Next, APolarNightIsSearchedWithinItsBudget)
{
    object sun;
    sun.k = kind::body;
    sun.b = body::sun;
    site s;
    s.lat = 89 * deg;
    double jd0 = julian(2026, 11, 1, 0, 0, 0, 0, 0);
    upcoming u;
    ASSERT_EQ(next(sun, s, jd0 + 0.5, &u), outcome::ok);
    EXPECT_TRUE(u.rise.found && u.set.found && u.transit.found);
    EXPECT_LT(u.rise.jd, u.set.jd);
    EXPECT_LE(u.evaluations, 200) << u.days << " days, " << u.strides << " strides";  // measured: 187, 7 days and 14 strides
}

}  // namespace
}  // namespace skyfix

namespace skyfix {
namespace {

// The bounds by which the search of -n passes over days, against the
// places that locate computes, for random objects of every kind (the
// catalogue's stars among them), places, moments and spans of up to 40
// days either way: the declination moves from the span's start by the
// drift's rate, off it by no more than its slack, acceleration and shift
// allow; and the altitude lies between the lowest and highest that the
// declination allows at the latitude.
TEST(Next, DeclinationsDriftWithinTheirBounds)
{
    std::mt19937_64 g(20261218);
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(g);
    };
    constexpr double noise = arcsec;
    for (int n = 0; n < 4000; n++) {
        draw d = random(g, drawn::any);
        if (n % 8 == 0) {
            d.o = object{};
            d.o.k = kind::star;
            d.o.star = static_cast<int>(uniform(0, ncatobjects - 1e-9));
        }
        double t = d.jd0 + uniform(0, 1), span = uniform(-40, 40);
        if (t + span < firstjd || t + span >= lastjd)
            continue;
        position p{}, q{};
        ASSERT_EQ(locate(d.o, t, d.s, &p), outcome::ok) << d.line;
        ASSERT_EQ(locate(d.o, t + span, d.s, &q), outcome::ok) << d.line;
        // The declination of the date, seen: from the horizon's
        // coordinates, as the search takes it (a catalogue place keeps
        // its own in dec).
        double lat = d.s.lat;
        auto seen = [&](const position &x) {
            return std::asin(std::sin(lat) * std::sin(x.alt) +
                             std::cos(lat) * std::cos(x.alt) *
                                 std::cos(x.az));
        };
        double from = seen(p), to = seen(q);
        if (d.o.k != kind::catalogue) {
            EXPECT_NEAR(from, p.dec, noise) << d.line;
        }
        drift f = drifts(d.o, lat, p);
        double a = std::fabs(span);
        // After the start the signed rate; before it, either way.
        double move = span > 0 ? std::fabs(to - from - f.rate * a)
                               : std::fabs(to - from) - std::fabs(f.rate) * a;
        EXPECT_LE(move, f.slack * a + f.acc * a * a / 2 + f.shift + noise)
            << d.line << ": " << span << " days";
        EXPECT_LE(p.alt, halfpi - std::fabs(lat - from) + noise) << d.line;
        EXPECT_GE(p.alt, std::fabs(lat + from) - halfpi - noise) << d.line;
    }
}

// Within 30 degrees of the poles, where the search of -n passes over days
// and weeks: the Sun's and the Moon's next events against their altitude
// sampled every hour from the moment to the end of the search.  The first
// change of side each way among the samples comes no earlier than an hour
// after the event found (nothing was passed over), and an event found is
// a crossing: the altitude lies on either side of its level a minute
// before and after it.
TEST(Next, PassesOverNoCrossingNearThePoles)
{
    std::mt19937_64 g(20261219);
    constexpr double hour = 1.0 / 24, minute = 1.0 / 1440;
    for (int n = 0; n < 24; n++) {
        draw d = random(g, drawn::polar);
        double jd = d.jd0 + std::uniform_real_distribution<double>(0, 1)(g);
        site air = d.s;  // the air sets the level; the altitudes are
        air.air = d.air; // geometric
        air.phpa = d.phpa;
        air.tc = d.tc;
        upcoming u;
        ASSERT_EQ(next(d.o, air, jd, &u), outcome::ok) << d.line;
        double end = std::fmin(jd + aheaddays, lastjd);
        // The levels: the horizon's, then the twilights'.
        auto level = [&](int j, const position &p) {
            return j == 0 ? risinglevel(d, p) : twilights[j - 1];
        };
        int levels = is(d.o, body::sun) ? 1 + ntwilights : 1;
        for (int j = 0; j < levels; j++) {
            const ahead &up = j == 0 ? u.rise : u.twbegin[j - 1];
            const ahead &down = j == 0 ? u.set : u.twend[j - 1];
            auto side = [&](double t) {
                position p{};
                locate(d.o, t, d.s, &p);
                return p.alt - level(j, p);
            };
            for (const ahead *e : {&up, &down})
                if (e->found) {
                    double a = side(e->jd - minute), b = side(e->jd + minute);
                    EXPECT_TRUE((a < 0) != (b < 0) &&
                                (b >= 0) == (e == &up))
                        << d.line << " level " << j << ": no crossing at "
                        << e->jd;
                }
            double last = up.found && down.found
                              ? std::fmax(up.jd, down.jd)
                              : end;
            double prev = side(jd);
            bool sawup = false, sawdown = false;
            for (double t = jd + hour; t < std::fmin(last + hour, end);
                 t += hour) {
                double f = side(t);
                if (!sawup && prev < 0 && f >= 0) {
                    sawup = true;
                    EXPECT_TRUE(up.found && up.jd <= t + 1e-9)
                        << d.line << " level " << j << ": rising by " << t;
                }
                if (!sawdown && prev >= 0 && f < 0) {
                    sawdown = true;
                    EXPECT_TRUE(down.found && down.jd <= t + 1e-9)
                        << d.line << " level " << j << ": sinking by " << t;
                }
                prev = f;
            }
        }
    }
}

// The Moon at the worst place of a search over latitudes every half
// degree and forty moments each (88.4 S, 2000 January 25): its next
// events within a budget of places computed, so that a search that
// stopped passing over days would miss it.
TEST(Next, TheMoonsWorstPlaceWithinItsBudget)
{
    object moon;
    moon.k = kind::body;
    moon.b = body::moon;
    site s;
    s.lat = -88.4 * deg;
    s.lon = 0.3;
    upcoming u;
    ASSERT_EQ(next(moon, s, 2451570.692, &u), outcome::ok);
    EXPECT_TRUE(u.rise.found && u.set.found && u.transit.found);
    EXPECT_LE(u.evaluations, 190) << u.days << " days, " << u.strides
                                << " strides";
}

}  // namespace
}  // namespace skyfix
