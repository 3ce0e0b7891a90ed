// skyfix-bodies-accuracy: how far skyfix's places of the Sun, the Moon and
// the planets lie from an independent ephemeris.
//
// The reference is tests/fixtures/bodies.txt (written by
// tests/derive/bodies.py from the Swiss Ephemeris, a compression of JPL's
// DE431, which shares nothing with skyfix's series): each body at 440
// moments, 400 from 1900 to 2100 and 40 over the rest of 1000 to 3000,
// each seen from its own place at sea level, with the same conventions as
// skyfix (TT - UT, UT1 = UTC, IAU 2006/2000B, no refraction).  Each row is
// given to the program as a user would give it, its date and time of day
// (UTC, zone 0) and its place in whole arcseconds, and goes through the
// program's own Julian date and locate, as -b runs them.
//
// The tool prints, per body, the largest separation on the sky between
// skyfix's altitude and azimuth and the reference's, and between its line
// 4 (topocentric apparent right ascension and declination of the date) and
// the reference's, over 1900-2100 and over 1000-3000.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <erfa.h>

#include "astro/sky.hpp"
#include "bodies_fixture.hpp"
#include "model.hpp"

namespace {

using skyfix::nbodies;

constexpr double d2r = 3.141592653589793 / 180.0;
constexpr double as2r = d2r / 3600.0;

double arcsec(double r) { return r / as2r; }

// The row's date, time and place as a user gives them: the date and time
// of day in UTC (zone 0), the place in whole arcseconds.
accuracy::request ask(const bodyfixture::row &r)
{
    auto dms = [](std::int32_t a) {
        return accuracy::triple{a / 3600, a / 60 % 60, a % 60};
    };
    accuracy::request rq{};
    rq.yr = r.yr;
    rq.mo = r.mo;
    rq.day = r.day;
    rq.time = {r.th, r.tm, r.ts};
    rq.lat = dms(r.lat);
    rq.lon = dms(r.lon);
    return rq;
}

// The errors of one row, on the sky: altitude and azimuth, right ascension
// and declination; radians.
struct errors {
    double jd, altaz, radec;
};

errors compare(const bodyfixture::row &r)
{
    accuracy::view v{};
    if (accuracy::skyfix_body_view(ask(r), r.body, &v) != 0) {
        std::fprintf(stderr, "skyfix-bodies-accuracy: skyfix refused "
                     "%d/%d/%d\n", r.mo, r.day, r.yr);
        std::exit(1);
    }
    // The program's Julian date of the row's date and time is the
    // fixture's, to the fixture's rounding.
    if (std::fabs(v.jd - r.jd) > 0.6e-6) {
        std::fprintf(stderr, "skyfix-bodies-accuracy: Julian date %.6f, "
                     "the fixture's %.6f\n", v.jd, r.jd);
        std::exit(1);
    }
    return {v.jd, eraSeps(v.az, v.alt, r.az * d2r, r.alt * d2r),
            eraSeps(v.ra, v.dec, r.ra * d2r, r.dec * d2r)};
}

// The largest errors of one body over one span, with the year of the
// largest on the sky of altitude and azimuth.
struct worst {
    int n = 0;
    double altaz = 0, radec = 0, jd = 0;
    void add(const errors &e)
    {
        n++;
        if (e.altaz > altaz) {
            altaz = e.altaz;
            jd = e.jd;
        }
        radec = std::fmax(radec, e.radec);
    }
};

double year(double jd) { return 2000 + (jd - 2451545.0) / 365.25; }

std::FILE *open(const char *path, const char *mode)
{
    std::FILE *f = std::fopen(path, mode);
    if (f == nullptr) {
        std::fprintf(stderr, "skyfix-bodies-accuracy: cannot open %s\n",
                     path);
        std::exit(2);
    }
    return f;
}

// The worst errors of every body, 1900-2100 ([b][0]) and 1000-3000
// ([b][1]); with plot, each row's errors and the limit that --check sets
// them as well, a block per body.
void survey(const char *fixture, worst w[nbodies][2], std::FILE *plot)
{
    std::FILE *f = open(fixture, "r");
    bodyfixture::row r;
    char line[512];
    int last = -1, got;
    while ((got = bodyfixture::next(f, &r, line)) != 0) {
        if (got < 0) {
            std::fprintf(stderr, "skyfix-bodies-accuracy: not a row: %s",
                         line);
            std::exit(2);
        }
        errors e = compare(r);
        if (bodyfixture::near(e.jd))
            w[r.body][0].add(e);
        w[r.body][1].add(e);
        if (plot != nullptr) {
            if (r.body != last)
                std::fprintf(plot, "%s# %s\n", last < 0 ? "" : "\n\n",
                             skyfix::bodynames[r.body]);
            last = r.body;
            std::fprintf(plot, "%.4f %.4f %.4f %g\n", year(e.jd),
                         arcsec(e.altaz), arcsec(e.radec),
                         bodyfixture::near(e.jd)
                             ? bodyfixture::target[r.body]
                             : bodyfixture::bound[r.body]);
        }
    }
    std::fclose(f);
}

void print(const worst w[nbodies][2])
{
    std::printf("skyfix -b against the Swiss Ephemeris (JPL DE431), "
                "tests/fixtures/bodies.txt:\nthe largest separation on the "
                "sky of the topocentric, unrefracted altitude and\nazimuth "
                "(alt/az) and of line 4's right ascension and declination "
                "(RA/Dec);\n%d moments a body from 1900 to 2100, %d from "
                "1000 to 3000.\n\n", w[0][0].n, w[0][1].n);
    std::printf("| Body | 1900-2100: alt/az | RA/Dec | target "
                "| 1000-3000: alt/az | RA/Dec | in | bound |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int b = 0; b < nbodies; b++) {
        const worst &n = w[b][0], &a = w[b][1];
        std::printf("| %c%s | %.2f″ | %.2f″ | %g″ | %.2f″ | %.2f″ | %.0f "
                    "| %g″ |\n",
                    skyfix::bodynames[b][0] - 'a' + 'A',
                    skyfix::bodynames[b] + 1, arcsec(n.altaz),
                    arcsec(n.radec), bodyfixture::target[b],
                    arcsec(a.altaz), arcsec(a.radec), year(a.jd),
                    bodyfixture::bound[b]);
    }
    std::printf("\nThe series' rare worst moments fall between the "
                "fixture's: tests/derive/ephemeris.py\n"
                "measures them.\n");
}

int check(const worst w[nbodies][2])
{
    int bad = 0;
    for (int b = 0; b < nbodies; b++) {
        const double lim[2] = {bodyfixture::target[b] * as2r,
                               bodyfixture::bound[b] * as2r};
        const char *span[2] = {"1900-2100", "1000-3000"};
        for (int i = 0; i < 2; i++) {
            const worst &e = w[b][i];
            if (e.n < (i == 0 ? 400 : 440)) {
                std::printf("check: %s: %d rows in %s\n",
                            skyfix::bodynames[b], e.n, span[i]);
                bad = 1;
            }
            if (e.altaz > lim[i] || e.radec > lim[i]) {
                std::printf("check: %s: %.2f\" off in %s, over %g\"\n",
                            skyfix::bodynames[b],
                            arcsec(std::fmax(e.altaz, e.radec)), span[i],
                            arcsec(lim[i]));
                bad = 1;
            }
        }
    }
    std::printf("check: %s\n", bad ? "FAILED" : "within bounds");
    return bad;
}

} // namespace

int main(int argc, char **argv)
{
    const char *fixture = SKYFIX_BODIES_FIXTURE;
    worst w[nbodies][2];
    if (argc == 3 && std::strcmp(argv[1], "--plot-data") == 0) {
        std::FILE *plot = open(argv[2], "w");
        std::fprintf(plot, "# year, separation on the sky of alt/az and of "
                     "RA/Dec, the --check limit (\"); a block per body\n");
        survey(fixture, w, plot);
        if (std::fclose(plot) != 0) {
            std::fprintf(stderr, "skyfix-bodies-accuracy: cannot write %s\n",
                         argv[2]);
            return 2;
        }
        return 0;
    }
    bool checking = argc == 2 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 1 && !checking) {
        std::fprintf(stderr, "usage: %s [--check | --plot-data FILE]\n",
                     argv[0]);
        return 2;
    }
    survey(fixture, w, nullptr);
    print(w);
    return checking ? check(w) : 0;
}
