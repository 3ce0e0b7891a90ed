// skyfix-accuracy: how far skyfix's altitude and azimuth lie from a
// full-precision computation.
//
// skyfix's plain model takes the right ascension and declination it is
// given as those of the date, turns the Julian date into a linear mean
// sidereal time, and applies no precession, nutation, aberration or
// refraction; with -e it takes them as a catalogue's mean place and runs
// its full model instead.  This tool puts both next to ERFA's observed
// place of a few bright stars (star catalogue position with proper motion,
// parallax and radial velocity; precession-nutation; annual and diurnal
// aberration; light deflection; Earth rotation angle; topocentric place)
// for dates from 1900 to 2100, seen from one fixed site.
//
// skyfix gets the star in three ways:
//   (a) the J2000 catalogue coordinates, as a user copying a catalogue
//       would give them, to the plain model;
//   (b) the apparent coordinates of the date (geocentric, equinox based),
//       as an almanac lists them, to the plain model;
//   (c) the catalogue place carried to the date by the star's proper
//       motion (ICRS), to the full model with -e 2000.  The full model
//       moves no star, so (c) shows what is left once the user has; the
//       tool also measures the same run with the catalogue place unmoved.
// The plain model gets them rounded to whole seconds, as the program's
// readers round them; the full model gets them as read, in single
// precision, as -e takes them.
//
// Time scales: the instant is given as UT1, and skyfix treats its civil
// time as UT1 too (dut1 = 0).  ERFA's TT here uses the leap-second table,
// which gives TT - UT1 = 32.184 s before 1960 and the latest table value
// after it, while skyfix takes TT from its model of Delta-T (about -3 s in
// 1900, 196 s in 2100).  Shifting TT by minutes moves precession, nutation
// and aberration by far less than 0.01", so the comparison is insensitive
// to it.  Polar motion is taken as zero.  Refraction is left
// out on both sides (ERFA is given zero pressure), so the altitudes are
// geometric; the tool prints the refraction that the real sky adds.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <erfa.h>
#include <erfam.h>

#include "angles.hpp"
#include "model.hpp"

namespace {

using skyfix::pi;
constexpr double d2r = skyfix::rad;
constexpr double as2r = d2r / 3600.0;         // arcseconds to radians
constexpr double mas2r = as2r / 1000.0;       // milliarcseconds to radians

// Catalogue positions: ICRS, epoch J2000.0 (Hipparcos, new reduction);
// proper motion in mas/yr (the RA one times cos(dec)), parallax in mas,
// radial velocity in km/s.
struct star {
    const char *name;
    int rah, ram;
    double ras;
    int dsign, decd, decm;
    double decs;
    double pmra, pmdec, plx, rv;
};

constexpr star stars[] = {
    {"Sirius", 6, 45, 8.91728, -1, 16, 42, 58.0171,
     -546.01, -1223.07, 379.21, -5.50},
    {"Canopus", 6, 23, 57.10988, -1, 52, 41, 44.3810,
     19.93, 23.24, 10.55, 20.30},
    {"Arcturus", 14, 15, 39.67207, +1, 19, 10, 56.6730,
     -1093.39, -2000.06, 88.83, -5.19},
    {"Vega", 18, 36, 56.33635, +1, 38, 47, 1.2802,
     200.94, 286.23, 130.23, -13.90},
    {"Betelgeuse", 5, 55, 10.30536, +1, 7, 24, 25.4304,
     27.54, 11.30, 6.55, 21.91},
    {"Polaris", 2, 31, 49.09456, +1, 89, 15, 50.7923,
     44.48, -11.85, 7.54, -16.42},
};

// The site: Mauna Kea, where all six stars rise.  skyfix counts longitude
// west positive and the zone in hours west; ERFA counts longitude east
// positive.
constexpr int lat_d = 19, lat_m = 49, lat_s = 36;      // north
constexpr int lon_d = 155, lon_m = 28, lon_s = 18;     // west
constexpr double height = 4205.0;                     // metres
constexpr int zone = 10;                              // UT - 10 h

// Only samples with the star between these altitudes count: below the
// lower one nobody measures without refraction, above the upper one the
// azimuth turns so fast that its error says nothing about the model.
constexpr double min_alt = 5.0 * d2r;
constexpr double max_alt = 80.0 * d2r;

double ra_rad(const star &s)
{
    return ((s.rah * 60.0 + s.ram) * 60.0 + s.ras) * 15.0 * as2r;
}

double dec_rad(const star &s)
{
    return s.dsign * ((s.decd * 60.0 + s.decm) * 60.0 + s.decs) * as2r;
}

double site_lat() { return ((lat_d * 60.0 + lat_m) * 60.0 + lat_s) * as2r; }
double site_elong()
{
    return -((lon_d * 60.0 + lon_m) * 60.0 + lon_s) * as2r;
}

struct truth {
    double alt, az;           // observed, no refraction
    double ra_app, dec_app;   // apparent geocentric, equinox based
    double ra_pm, dec_pm;     // ICRS, carried to the date by proper motion
};

// ERFA's place of the star at a UT1 instant (whole minute).  Returns false
// when ERFA refuses the date.
bool reference(const star &s, int y, int mo, int d, int h, int mi, truth *t)
{
    double rc = ra_rad(s), dc = dec_rad(s);
    double pr = s.pmra * mas2r / std::cos(dc);   // ERFA wants dRA/dt
    double pd = s.pmdec * mas2r;
    double px = s.plx / 1000.0;                  // arcseconds
    double u1, u2;
    if (eraDtf2d("UTC", y, mo, d, h, mi, 0.0, &u1, &u2) < 0)
        return false;

    double aob, zob, hob, dob, rob, eo;
    if (eraAtco13(rc, dc, pr, pd, px, s.rv, u1, u2, 0.0, site_elong(),
                  site_lat(), height, 0.0, 0.0, 0.0, 0.0, 0.0, 0.55,
                  &aob, &zob, &hob, &dob, &rob, &eo) < 0)
        return false;
    t->alt = pi / 2 - zob;
    t->az = aob;

    double tai1, tai2, tt1, tt2, ri, di;
    if (eraUtctai(u1, u2, &tai1, &tai2) < 0 ||
        eraTaitt(tai1, tai2, &tt1, &tt2) < 0)
        return false;

    // The catalogue place moved from J2000.0 to the date (TT) along the
    // star's space motion: the ICRS place of the date, before parallax
    // and aberration, which a user of -e 2000 is to give.
    double pmr, pmd, ppx, prv;
    if (eraPmsafe(rc, dc, pr, pd, px, s.rv, ERFA_DJ00, 0.0, tt1, tt2,
                  &t->ra_pm, &t->dec_pm, &pmr, &pmd, &ppx, &prv) < 0)
        return false;

    eraAtci13(rc, dc, pr, pd, px, s.rv, tt1, tt2, &ri, &di, &eo);
    // CIRS right ascension minus the equation of the origins is the
    // apparent right ascension on the true equinox of date.
    t->ra_app = eraAnp(ri - eo);
    t->dec_app = di;
    return true;
}

// The command line a user at the site would give for this instant: local
// civil date and time in the site's zone, the site, and the coordinates.
accuracy::request make_request(int y, int mo, int d, int h, int mi,
                               double ra, double dec)
{
    double j0, j1;
    eraCal2jd(y, mo, d, &j0, &j1);
    // Whole minutes of local time since the start of the UT day; may be
    // negative, which moves the local date back one day.
    int minutes = h * 60 + mi - zone * 60;
    int back = 0;
    while (minutes < 0) {
        minutes += 1440;
        ++back;
    }
    int ly, lm, ld;
    double frac;
    eraJd2cal(j0, j1 - back + 0.5, &ly, &lm, &ld, &frac);

    accuracy::request rq{};
    rq.yr = ly;
    rq.mo = lm;
    rq.day = ld;
    rq.time = {minutes / 60, minutes % 60, 0};
    rq.tz = zone;
    rq.lat = {lat_d, lat_m, lat_s};
    rq.lon = {lon_d, lon_m, lon_s};
    rq.rahours = static_cast<float>(ra / d2r / 15.0);
    rq.decdegrees = static_cast<float>(dec / d2r);
    rq.ra = accuracy::to_triple(rq.rahours);
    rq.dec = accuracy::to_triple(rq.decdegrees);
    return rq;
}

struct error {
    double dalt, daz, sep;   // radians; daz wrapped into (-pi, pi]
};

error compare(const accuracy::view &v, const truth &t)
{
    error e{};
    e.dalt = v.alt - t.alt;
    e.daz = eraAnpm(v.az - t.az);
    e.sep = eraSeps(v.az, v.alt, t.az, t.alt);
    return e;
}

struct worst {
    double dalt = 0, daz = 0, sep = 0;
    int n = 0;
    void add(const error &e)
    {
        dalt = std::fmax(dalt, std::fabs(e.dalt));
        daz = std::fmax(daz, std::fabs(e.daz));
        sep = std::fmax(sep, e.sep);
        ++n;
    }
};

void merge(worst &w, const worst &e)
{
    w.dalt = std::fmax(w.dalt, e.dalt);
    w.daz = std::fmax(w.daz, e.daz);
    w.sep = std::fmax(w.sep, e.sep);
    w.n += e.n;
}

// The worst errors of each way of giving the star: (a), (b), (c), and (c)
// with the catalogue place left unmoved; and how far (c) lies beyond the
// rounding of its own input, on the sky.
struct errors {
    worst j2000, apparent, full, unmoved;
    double beyond = 0;
    void add(const errors &e)
    {
        merge(j2000, e.j2000);
        merge(apparent, e.apparent);
        merge(full, e.full);
        merge(unmoved, e.unmoved);
        beyond = std::fmax(beyond, e.beyond);
    }
};

// How far a request's object as read (single precision, as the readers
// deliver it) lies from the place it was read from, on the sky.
double rounding(const accuracy::request &rq, double ra, double dec)
{
    double r = static_cast<double>(rq.rahours) * 15.0 * d2r;
    double d = static_cast<double>(rq.decdegrees) * d2r;
    return eraSeps(r, d, ra, dec);
}

// skyfix's full model with -e 2000; the dates here all lie inside its
// years, so a refusal is a fault of the tool.
accuracy::view full_view(const accuracy::request &rq)
{
    accuracy::view v{};
    if (accuracy::skyfix_full_view(rq, 2000.0, &v) != 0) {
        std::fprintf(stderr, "skyfix-accuracy: the full model refused "
                     "%d-%02d-%02d\n", rq.yr, rq.mo, rq.day);
        std::exit(1);
    }
    return v;
}

// Worst errors of every input choice for one star over the given days of
// one year, hourly, while the star stands between min_alt and max_alt.
errors survey(const star &s, int y, const int *months, int nmonths)
{
    errors p;
    for (int k = 0; k < nmonths; ++k) {
        for (int h = 0; h < 24; ++h) {
            truth t{};
            if (!reference(s, y, months[k], 1, h, 0, &t)) {
                std::fprintf(stderr, "skyfix-accuracy: ERFA refused "
                             "%d-%02d-01 %02d:00\n", y, months[k], h);
                std::exit(1);
            }
            if (t.alt < min_alt || t.alt > max_alt)
                continue;
            accuracy::request catalogue =
                make_request(y, months[k], 1, h, 0, ra_rad(s), dec_rad(s));
            accuracy::view a = accuracy::skyfix_view(catalogue);
            accuracy::view b = accuracy::skyfix_view(
                make_request(y, months[k], 1, h, 0, t.ra_app, t.dec_app));
            accuracy::request moved =
                make_request(y, months[k], 1, h, 0, t.ra_pm, t.dec_pm);
            accuracy::view c = full_view(moved);
            accuracy::view c0 = full_view(catalogue);
            p.j2000.add(compare(a, t));
            p.apparent.add(compare(b, t));
            error ec = compare(c, t);
            p.full.add(ec);
            p.beyond = std::fmax(
                p.beyond, ec.sep - rounding(moved, t.ra_pm, t.dec_pm));
            p.unmoved.add(compare(c0, t));
        }
    }
    return p;
}

constexpr int years[] = {1900, 1950, 2000, 2025, 2050, 2100};
constexpr int quarter[] = {1, 4, 7, 10};
constexpr std::size_t nyears = sizeof years / sizeof years[0];
constexpr std::size_t nstars = sizeof stars / sizeof stars[0];

double arcmin(double r) { return r / d2r * 60.0; }
double arcsec(double r) { return r / as2r; }

// The worst errors of each year, all stars together, in the order of
// years[]; and the error on the sky of (c) with the place unmoved, per
// star and year.
struct summary {
    errors by_year[nyears];
    double unmoved[nstars][nyears];
};

summary print_tables()
{
    std::printf("Site: %d°%02d'%02d\" N, %d°%02d'%02d\" W, %.0f m; zone %d h "
                "west.\n", lat_d, lat_m, lat_s, lon_d, lon_m, lon_s, height,
                zone);
    std::printf("Samples: the 1st of January, April, July and October, "
                "every hour (UT1),\nwhile the star stands %.0f° to %.0f° "
                "high. Reference: ERFA observed place,\nrefraction off. "
                "Errors are skyfix minus reference; largest magnitude "
                "shown.\n\n", min_alt / d2r, max_alt / d2r);
    std::printf("(a) skyfix given J2000 catalogue coordinates, in "
                "arcminutes;\n(b) skyfix given apparent coordinates of "
                "date, in arcseconds;\n(c) skyfix -e 2000 given the "
                "catalogue place moved to the date by its\n    proper "
                "motion, in arcseconds.\n\n");
    std::printf("| Star | Year | Samples | (a) alt ′ | (a) az ′ | (a) sep ′ "
                "| (b) alt ″ | (b) az ″ | (b) sep ″ | (c) alt ″ | (c) az ″ "
                "| (c) sep ″ |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:"
                "|---:|\n");

    summary sum{};
    for (std::size_t k = 0; k < nstars; ++k) {
        const star &s = stars[k];
        for (std::size_t i = 0; i < nyears; ++i) {
            errors p = survey(s, years[i], quarter, 4);
            std::printf("| %s | %d | %d | %.1f | %.1f | %.1f | %.1f | %.1f "
                        "| %.1f | %.1f | %.1f | %.1f |\n", s.name, years[i],
                        p.j2000.n, arcmin(p.j2000.dalt), arcmin(p.j2000.daz),
                        arcmin(p.j2000.sep), arcsec(p.apparent.dalt),
                        arcsec(p.apparent.daz), arcsec(p.apparent.sep),
                        arcsec(p.full.dalt), arcsec(p.full.daz),
                        arcsec(p.full.sep));
            sum.by_year[i].add(p);
            sum.unmoved[k][i] = p.unmoved.sep;
        }
    }

    std::printf("\nAll stars together (largest error on the sky, in "
                "altitude and in azimuth):\n\n");
    std::printf("| Year | (a) J2000 input: sep ′ | alt ′ | az ′ "
                "| (b) apparent input: sep ″ | alt ″ | az ″ "
                "| (c) -e 2000, moved: sep ″ | alt ″ | az ″ |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (std::size_t i = 0; i < nyears; ++i) {
        const errors &e = sum.by_year[i];
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f "
                    "| %.1f | %.1f |\n", years[i], arcmin(e.j2000.sep),
                    arcmin(e.j2000.dalt), arcmin(e.j2000.daz),
                    arcsec(e.apparent.sep), arcsec(e.apparent.dalt),
                    arcsec(e.apparent.daz), arcsec(e.full.sep),
                    arcsec(e.full.dalt), arcsec(e.full.daz));
    }
    std::printf("\n(c) beyond the rounding of its own input, on the sky, "
                "at most:");
    for (std::size_t i = 0; i < nyears; ++i)
        std::printf(" %.2f″ in %d%s", arcsec(sum.by_year[i].beyond),
                    years[i], i + 1 < nyears ? "," : ".\n");

    std::printf("\n(c) with the J2000 catalogue place given unmoved: largest "
                "error on the sky, ″:\n\n| Star |");
    for (int y : years)
        std::printf(" %d |", y);
    std::printf("\n|---|");
    for (std::size_t i = 0; i < nyears; ++i)
        std::printf("---:|");
    std::printf("\n");
    for (std::size_t k = 0; k < nstars; ++k) {
        std::printf("| %s |", stars[k].name);
        for (std::size_t i = 0; i < nyears; ++i)
            std::printf(" %.1f |", arcsec(sum.unmoved[k][i]));
        std::printf("\n");
    }

    // What the real sky adds to a geometric altitude: ERFA's refraction
    // constants at sea level, 10 °C, 50 % humidity, visible light.
    double refa, refb;
    eraRefco(1013.25, 10.0, 0.5, 0.55, &refa, &refb);
    std::printf("\nRefraction left out (sea level, 10 °C): the real sky "
                "shows a star higher by");
    const double alts[] = {10.0, 20.0, 45.0};
    for (double a : alts) {
        double tz = std::tan(pi / 2 - a * d2r);
        std::printf(" %.1f′ at %.0f°%s", arcmin(refa * tz + refb * tz * tz * tz),
                    a, a == 45.0 ? ".\n" : ",");
    }
    return sum;
}

// Bounds for --check, a little above what was measured: apparent
// coordinates of date put every star within 30" of the reference (the
// equation of the equinoxes and the rounding to whole seconds make up to
// about 21"), and J2000 coordinates in the year 2000 within 1' (aberration
// and nutation, about 0.7').  A fault in the sidereal angle, the hour
// angle's sign or the longitude's sense breaks both by degrees.
constexpr double check_apparent = 30.0 * as2r;
constexpr double check_j2000_at_2000 = 1.0 / 60.0 * d2r;
// The full model given the moved catalogue place, (c), can be off by no
// more than its input's reading and the star's parallax, which it leaves
// out.  -e takes the place as read, in single precision: within 0.05" (a
// unit in the last place of 18 hours is 0.1" of arc).  Sirius's parallax,
// the largest here, is 0.38".  So (c) stays within 0.5" (measured: 0.42",
// Sirius), and within 0.5" of each sample's own reading (measured: 0.38",
// Sirius).  A second of UT1 lost, or the nutation in obliquity or the
// annual aberration dropped, breaks both; the diurnal aberration, 0.3"
// here, is too small.
constexpr double check_full = 0.5 * as2r;
constexpr double check_full_beyond = 0.5 * as2r;

int check(const summary &sum)
{
    int bad = 0;
    for (std::size_t i = 0; i < nyears; ++i) {
        const errors &p = sum.by_year[i];
        if (p.apparent.n == 0) {
            std::printf("check: no samples in %d\n", years[i]);
            bad = 1;
        }
        if (p.apparent.sep > check_apparent) {
            std::printf("check: %d: apparent input %.1f\" off, over %.0f\"\n",
                        years[i], arcsec(p.apparent.sep),
                        arcsec(check_apparent));
            bad = 1;
        }
        if (years[i] == 2000 && p.j2000.sep > check_j2000_at_2000) {
            std::printf("check: 2000: J2000 input %.1f' off, over %.0f'\n",
                        arcmin(p.j2000.sep), arcmin(check_j2000_at_2000));
            bad = 1;
        }
        if (p.full.sep > check_full) {
            std::printf("check: %d: -e 2000 input %.1f\" off, over %.0f\"\n",
                        years[i], arcsec(p.full.sep), arcsec(check_full));
            bad = 1;
        }
        if (p.beyond > check_full_beyond) {
            std::printf("check: %d: -e 2000 input %.2f\" beyond its "
                        "rounding, over %.1f\"\n", years[i],
                        arcsec(p.beyond), arcsec(check_full_beyond));
            bad = 1;
        }
    }
    std::printf("check: %s\n", bad ? "FAILED" : "within bounds");
    return bad;
}

// One line per year, 1900 to 2100: the largest error on the sky of each
// star on 1 January (hourly), for (a) in arcminutes, (b) and (c) in
// arcseconds, and the size of the equation of the equinoxes (the nutation
// term that a mean sidereal time leaves out) in arcseconds, which bounds
// most of (b).  Every moment here lies on a whole minute, so the UTC of
// ERFA's date functions can stand for UT1.
void write_plot_data(const char *path)
{
    std::FILE *f = std::fopen(path, "w");
    if (f == nullptr) {
        std::fprintf(stderr, "skyfix-accuracy: cannot write %s\n", path);
        std::exit(1);
    }
    std::fprintf(f, "# year");
    for (const star &s : stars)
        std::fprintf(f, " %s(a)'", s.name);
    for (const star &s : stars)
        std::fprintf(f, " %s(b)\"", s.name);
    for (const star &s : stars)
        std::fprintf(f, " %s(c)\"", s.name);
    std::fprintf(f, " |EE|\"\n");
    const int january[] = {1};
    for (int y = 1900; y <= 2100; ++y) {
        errors p[nstars];
        for (std::size_t i = 0; i < nstars; ++i)
            p[i] = survey(stars[i], y, january, 1);
        std::fprintf(f, "%d", y);
        for (const errors &q : p)
            std::fprintf(f, " %.3f", arcmin(q.j2000.sep));
        for (const errors &q : p)
            std::fprintf(f, " %.3f", arcsec(q.apparent.sep));
        for (const errors &q : p)
            std::fprintf(f, " %.3f", arcsec(q.full.sep));
        double u1, u2, tai1, tai2, tt1, tt2;
        eraDtf2d("UTC", y, 1, 1, 0, 0, 0.0, &u1, &u2);
        eraUtctai(u1, u2, &tai1, &tai2);
        eraTaitt(tai1, tai2, &tt1, &tt2);
        std::fprintf(f, " %.3f\n", arcsec(std::fabs(eraEe06a(tt1, tt2))));
    }
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "skyfix-accuracy: cannot write %s\n", path);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--plot-data") == 0) {
        write_plot_data(argv[2]);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0)
        return check(print_tables());
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--check | --plot-data FILE]\n",
                     argv[0]);
        return 2;
    }
    print_tables();
    return 0;
}
