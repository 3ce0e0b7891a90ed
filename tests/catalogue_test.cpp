// The catalogue of named stars and Messier objects: its names, against
// published places and the bodies' names; its places, against astropy and
// a second catalogue; the proper motions of fast movers, against their
// published totals.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "angles.hpp"
#include "astro/catalogue.hpp"
#include "astro/frame.hpp"
#include "astro/recall.hpp"
#include "astro/sky.hpp"
#include "bodies.hpp"

namespace skyfix {
namespace {

constexpr double deg = rad;
constexpr double arcsec = rad / 3600;

// Arcseconds between two places, radians.
double separation(double a1, double d1, double a2, double d2)
{
    return eraSeps(a1, d1, a2, d2) / arcsec;
}

// The folded form of a text as the test sees it: lower case, letters and
// digits alone.
std::string folded(const char *s)
{
    std::string out;
    for (; *s != '\0'; ++s)
        if (std::isalnum(static_cast<unsigned char>(*s)))
            out +=
                static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
    return out;
}

// Forms of names, each with the J2000 place that a published source gives
// the object (right ascension h m s, declination sign d m s) and how far
// the catalogue's may lie from it.  Stars: SIMBAD (ICRS, epoch J2000);
// the Messier objects: SEDS's Messier catalogue (right ascension to a
// tenth of a minute, declination to the minute), within the arcminute to
// which the Messier list holds them.
struct form {
    const char *text;
    double h, m, s;
    int sign;
    double d, dm, ds;
    double tol; // arcseconds
    catkind kind;
};

// clang-format off
constexpr form forms[] = {
    {"Aldebaran",        4, 35, 55.239, +1, 16, 30, 33.49, 0.5, catkind::star},
    {"alTau",            4, 35, 55.239, +1, 16, 30, 33.49, 0.5, catkind::star},
    {"al Tau",           4, 35, 55.239, +1, 16, 30, 33.49, 0.5, catkind::star},
    {"ALTAU",            4, 35, 55.239, +1, 16, 30, 33.49, 0.5, catkind::star},
    {"aLtAu",            4, 35, 55.239, +1, 16, 30, 33.49, 0.5, catkind::star},
    {"SIRIUS",           6, 45,  8.917, -1, 16, 42, 58.02, 0.5, catkind::star},
    {"al CMa",           6, 45,  8.917, -1, 16, 42, 58.02, 0.5, catkind::star},
    {"polaris",          2, 31, 49.09,  +1, 89, 15, 50.8,  0.5, catkind::star},
    {"Vega",            18, 36, 56.336, +1, 38, 47,  1.28, 0.5, catkind::star},
    {"Betelgeuse",       5, 55, 10.305, +1,  7, 24, 25.43, 0.5, catkind::star},
    {"Barnard's star",  17, 57, 48.50,  +1,  4, 41, 36.2,  0.5, catkind::star},
    {"barnards star",   17, 57, 48.50,  +1,  4, 41, 36.2,  0.5, catkind::star},
    {"61 Cyg",          21,  6, 53.94,  +1, 38, 44, 57.9,  0.5, catkind::star},
    {"Proxima Centauri",14, 29, 42.95,  -1, 62, 40, 46.1,  0.5, catkind::star},
    {"ome-1 Sco",       16,  6, 48.43,  -1, 20, 40,  9.1,  0.5, catkind::star},
    {"M31",              0, 42, 42,     +1, 41, 16,  0,    90,  catkind::messier},
    {"m 31",             0, 42, 42,     +1, 41, 16,  0,    90,  catkind::messier},
    {"Andromeda",        0, 42, 42,     +1, 41, 16,  0,    90,  catkind::messier},
    {"M42",              5, 35, 24,     -1,  5, 27,  0,    90,  catkind::messier},
    {"orion nebula",     5, 35, 24,     -1,  5, 27,  0,    90,  catkind::messier},
    {"M13",             16, 41, 42,     +1, 36, 28,  0,    90,  catkind::messier},
    {"M 104",           12, 40,  0,     -1, 11, 37,  0,    90,  catkind::messier},
    {"sombrero",        12, 40,  0,     -1, 11, 37,  0,    90,  catkind::messier},
    {"M45",              3, 47,  0,     +1, 24,  7,  0,    90, catkind::messier},
};
// clang-format on

TEST(Catalogue, NamesInAnyFormFindTheirObject)
{
    for (const form &f : forms) {
        int i = findname(f.text);
        ASSERT_GE(i, 0) << f.text;
        ASSERT_LT(i, ncatobjects) << f.text;
        const catobject &o = catobjects[i];
        double ra = ((f.h * 60 + f.m) * 60 + f.s) * 15 * arcsec;
        double dec = f.sign * ((f.d * 60 + f.dm) * 60 + f.ds) * arcsec;
        EXPECT_LT(separation(o.ra, o.dec, ra, dec), f.tol) << f.text;
        EXPECT_EQ(o.kind, f.kind) << f.text;
    }
    // The forms of one object find the same one.
    EXPECT_EQ(findname("alTau"), findname("Aldebaran"));
    EXPECT_EQ(findname("m31"), findname("Andromeda Galaxy"));
    // Proxima is its own star, not alpha Centauri's records.
    EXPECT_NE(findname("Proxima Centauri"), findname("Rigil Kentaurus"));
}

TEST(Catalogue, RefusesWhatIsNoName)
{
    const char *none[] = {
        "",
        "   ",
        "-",
        "al@Tau",
        "alTa",
        "alTauu",
        "M0",
        "M111",
        "M 3 1 x",
        "Ald\303\251baran",
        "Aldebaran\t",
        "Vega;",
        "Vega/",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    };
    for (const char *s : none)
        EXPECT_EQ(findname(s), -1) << s;
    // Blanks and marks are dropped, whatever their number.
    EXPECT_EQ(findname("  m  3 1  "), findname("M31"));
    EXPECT_EQ(findname("al-1 Cap"), findname("al1Cap"));
}

TEST(Catalogue, TheBodiesKeepTheirNames)
{
    for (const char *b : bodynames) {
        std::string up = b;
        for (char &c : up)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(findname(b), -1) << b;
        EXPECT_EQ(findname(up.c_str()), -1) << up;
    }
    for (int i = 0; i < ncatnames; ++i)
        for (const char *b : bodynames)
            EXPECT_NE(folded(catname_text(i)), b) << catname_text(i);
    // A name that holds a body's is no clash.
    EXPECT_GE(findname("Marsik"), 0);
}

// The names are sorted by their folded forms, each once, and each finds
// its own object; every object has a name.
TEST(Catalogue, EachNameIsOnceAndFindsItsObject)
{
    std::vector<int> named(static_cast<std::size_t>(ncatobjects), 0);
    for (int i = 0; i < ncatnames; ++i) {
        if (i > 0) {
            EXPECT_LT(folded(catname_text(i - 1)), folded(catname_text(i)))
                << catname_text(i);
        }
        EXPECT_EQ(findname(catname_text(i)), catnames[i].object)
            << catname_text(i);
        named[catnames[i].object] = 1;
    }
    for (int i = 0; i < ncatobjects; ++i)
        EXPECT_EQ(named[static_cast<std::size_t>(i)], 1) << "object " << i;
}

TEST(Catalogue, HoldsTheHundredAndTenMessierObjects)
{
    int messier = 0;
    for (int i = 0; i < ncatobjects; ++i)
        messier += catobjects[i].kind == catkind::messier;
    EXPECT_EQ(messier, 110);
    for (int m = 1; m <= 110; ++m) {
        char name[8];
        std::snprintf(name, sizeof name, "M%d", m);
        int i = findname(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(catobjects[i].kind, catkind::messier) << name;
        EXPECT_STREQ(kindname(catobjects[i].kind), "messier");
    }
    EXPECT_STREQ(kindname(catobjects[findname("Vega")].kind), "star");
}

// A misspelt name and the names offered for it: the first offered, and
// another among the five.
struct miss {
    const char *text;
    const char *first;
    const char *among;
};

constexpr miss misses[] = {
    {"Betelgeuze", "Betelgeuse", "Beteigeuse"},
    {"Aldebaren", "Aldebaran", "Aldebaran"},
    {"Siruis", "Sirius", "Sirius"},
    {"polarsi", "Polaris", "Polaris"},
    {"Arcturos", "Arcturus", "Arcturus"},
    {"M311", "M11", "M31"}, // as near: in the order of the names
    {"alTua", "alTau", "alTau"},
    {"andromda", "Andromeda", "Andromeda"},
};

TEST(Catalogue, NearestNamesForAMisspeltOne)
{
    for (const miss &m : misses) {
        int out[5] = {-1, -1, -1, -1, -1};
        int n = nearest(m.text, out);
        ASSERT_GE(n, 1) << m.text;
        ASSERT_LE(n, 5) << m.text;
        EXPECT_STREQ(catname_text(out[0]), m.first) << m.text;
        bool found = false;
        for (int k = 0; k < n; ++k)
            found = found || std::strcmp(catname_text(out[k]), m.among) == 0;
        EXPECT_TRUE(found) << m.text << ": " << m.among;
    }
    // Nothing near: nothing offered.
    int out[5];
    EXPECT_EQ(nearest("qqqqqqqqqqqq", out), 0);
    EXPECT_EQ(nearest("", out), 0);
    EXPECT_EQ(nearest("al@Tau", out), 0);
}

// A row of the fixture: the name, the moment, the site, astropy's ICRS
// place at the moment and its altitude and azimuth, all degrees.
struct row {
    char name[32];
    double jd, lat, lon, ra, dec, alt, az;
};

TEST(Catalogue, AgreesWithAstropyOnTheFixture)
{
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/stars.txt", "r");
    ASSERT_NE(f, nullptr) << SKYFIX_FIXTURES "/stars.txt";
    char line[512];
    int n = 0;
    double worst[2] = {0, 0};
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#')
            continue;
        row r;
        ASSERT_EQ(std::sscanf(line, "%31s %lf %lf %lf %lf %lf %lf %lf", r.name,
                              &r.jd, &r.lat, &r.lon, &r.ra, &r.dec, &r.alt,
                              &r.az),
                  8)
            << line;
        ++n;
        int i = findname(r.name);
        ASSERT_GE(i, 0) << line;
        frame fr;
        setframe(r.jd, r.lat * deg, r.lon * deg, &fr);
        // The place moved by the space motion alone; TT differs between
        // the two (skyfix's TT - UT against astropy's, by up to a minute
        // before 1972), which no motion turns into a milliarcsecond.
        double ra, dec, px;
        catalogue_icrs(i, fr.tt1, fr.tt2, &ra, &dec, &px);
        double icrs = separation(ra, dec, r.ra * deg, r.dec * deg);
        EXPECT_LT(icrs, 0.005) << line;
        // The observed place, unrefracted: within 0.05", the two models'
        // nutations (IAU 2000B against 2000A) and TT apart, where the
        // parallax of alpha Centauri alone is 0.75".
        double ri, di, aob, zob, hob, dob, rob;
        catalogue_place(i, &fr.astrom, fr.tt1, fr.tt2, &ri, &di);
        eraAtioq(ri, di, &fr.astrom, &aob, &zob, &hob, &dob, &rob);
        double sky =
            separation(aob, ERFA_DPI / 2 - zob, r.az * deg, r.alt * deg);
        EXPECT_LT(sky, 0.05) << line;
        worst[0] = std::fmax(worst[0], icrs);
        worst[1] = std::fmax(worst[1], sky);
    }
    std::fclose(f);
    EXPECT_GE(n, 90);
    std::printf("stars.txt: %d rows; worst %.4f\" in the ICRS, %.4f\" on the "
                "sky\n",
                n, worst[0], worst[1]);
}

// ephem's list, a second catalogue (Hipparcos, 1997): the bright stars'
// places within 0.5" at J2000, within 1" a century away, where the two
// catalogues' proper motions part too; but for double stars, whose places
// and motions the two take from different fits, within 3".  The star list
// gives Rigil Kentaurus the place of alpha Centauri A and B together, 6"
// from A's, and motions between theirs: it is left out.
struct twofold {
    const char *name;
    double tol; // arcseconds, at J2000 and a century away
};

constexpr twofold doubles[] = {
    {"Acamar", 3}, {"Algieba", 3},        {"Alhena", 3},
    {"Castor", 3}, {"RigilKentaurus", 0},
};

TEST(Catalogue, AgreesWithASecondCatalogue)
{
    std::FILE *f = std::fopen(SKYFIX_FIXTURES "/stars-ephem.txt", "r");
    ASSERT_NE(f, nullptr) << SKYFIX_FIXTURES "/stars-ephem.txt";
    char line[256];
    int n = 0;
    double worst = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#')
            continue;
        char name[32];
        double year, ra, dec;
        ASSERT_EQ(std::sscanf(line, "%31s %lf %lf %lf", name, &year, &ra, &dec),
                  4)
            << line;
        double tol = year == 2000 ? 0.5 : 1.0;
        for (const twofold &t : doubles)
            if (std::strcmp(name, t.name) == 0)
                tol = t.tol;
        if (tol == 0)
            continue;
        ++n;
        int i = findname(name);
        ASSERT_GE(i, 0) << line;
        double tt1, tt2, a, d, px;
        eraEpj2jd(year, &tt1, &tt2);
        catalogue_icrs(i, tt1, tt2, &a, &d, &px);
        double s = separation(a, d, ra * deg, dec * deg);
        EXPECT_LT(s, tol) << line;
        worst = std::fmax(worst, s);
    }
    std::fclose(f);
    EXPECT_GE(n, 300);
    std::printf("stars-ephem.txt: %d rows; worst %.4f\"\n", n, worst);
}

// Fast movers: the proper motion on the sky, and its direction, over the
// century about J2000.0, against the published totals (Hipparcos, van
// Leeuwen 2007: Barnard's star 10.358" a year toward 355.6 degrees, 61
// Cygni A 5.30" toward 51.9, Arcturus 2.279" toward 208.7, Polaris 0.046"
// toward 104.9).  The list's motion in right ascension is on the sky;
// taken as the rate of the right ascension it would give 61 Cygni 4.6"
// and Polaris 0.012" a year.
struct mover {
    const char *name;
    double mu;  // arcseconds a year
    double pa;  // degrees, north through east
    double tol; // arcseconds a year
};

constexpr mover movers[] = {
    {"Barnard's star", 10.358, 355.6, 0.01},
    {"61 Cyg", 5.30, 51.9, 0.01},
    {"Arcturus", 2.279, 208.7, 0.005},
    {"Polaris", 0.0459, 104.9, 0.001},
};

TEST(Catalogue, FastMoversMoveAsPublished)
{
    for (const mover &m : movers) {
        int i = findname(m.name);
        ASSERT_GE(i, 0) << m.name;
        double a0, d0, a1, d1, px, t1, t2;
        eraEpj2jd(1950.0, &t1, &t2);
        catalogue_icrs(i, t1, t2, &a0, &d0, &px);
        eraEpj2jd(2050.0, &t1, &t2);
        catalogue_icrs(i, t1, t2, &a1, &d1, &px);
        EXPECT_NEAR(separation(a0, d0, a1, d1) / 100, m.mu, m.tol) << m.name;
        double pa = eraAnp(eraPas(a0, d0, a1, d1)) / deg;
        EXPECT_NEAR(pa, m.pa, 1.0) << m.name;
    }
}

// Every object, at the ends of the full model's years: a place that is a
// number, as far from its J2000 place as its proper motion takes it in a
// thousand years, and no further (the list's odd records among them: no
// parallax, or a recession of 13700 km/s).
TEST(Catalogue, EveryObjectHasAPlaceAcrossTheYears)
{
    for (int i = 0; i < ncatobjects; ++i) {
        const catobject &o = catobjects[i];
        double mu = std::hypot(o.pmra * std::cos(o.dec), o.pmdec) / arcsec;
        for (double year : {1000.0, 3000.0}) {
            double tt1, tt2, ra, dec, px;
            eraEpj2jd(year, &tt1, &tt2);
            catalogue_icrs(i, tt1, tt2, &ra, &dec, &px);
            ASSERT_TRUE(std::isfinite(ra) && std::isfinite(dec) &&
                        std::isfinite(px))
                << "object " << i;
            // Within a tenth of the straight line's run: the perspective
            // of the nearest stars over a thousand years.
            double moved = separation(o.ra, o.dec, ra, dec);
            EXPECT_NEAR(moved, mu * 1000, mu * 100 + 0.001)
                << "object " << i << ", " << year;
        }
    }
}

} // namespace
} // namespace skyfix

// A frame kept from one object to the next at the same moment and site is
// the frame that each would compute: every object's place, bit for bit,
// as without it, from one frame; a new moment or site computes its own.
TEST(Catalogue, AKeptFrameGivesEachObjectsPlaceBitForBit)
{
    const double jd = 2461088.458333333, lat = 0.7336, lon = 1.5405;
    skyfix::site here{lat, lon};
    std::vector<skyfix::object> objects;
    for (int i = 0; i < skyfix::ncatobjects; i += 97)
        objects.push_back({skyfix::kind::star, 0, 0, 0, skyfix::body::sun, i});
    for (int b = 0; b < skyfix::nbodies; b++)
        objects.push_back({skyfix::kind::body, 0, 0, 0, static_cast<skyfix::body>(b), 0});
    objects.push_back({skyfix::kind::catalogue, 4.87, 0.68, 2000});
    objects.push_back({skyfix::kind::catalogue, 1.2, -0.3, 1950});
    skyfix::recall kept;
    for (const skyfix::object &o : objects) {
        skyfix::position alone, shared;
        ASSERT_EQ(skyfix::locate(o, jd, here, &alone), skyfix::outcome::ok);
        ASSERT_EQ(skyfix::locate(o, jd, here, &shared, &kept), skyfix::outcome::ok);
        EXPECT_EQ(std::memcmp(&alone, &shared, sizeof alone), 0) << o.star;
    }
    EXPECT_EQ(kept.made, 1);
    skyfix::position p;
    ASSERT_EQ(skyfix::locate(objects[0], jd + 1e-9, here, &p, &kept), skyfix::outcome::ok);
    EXPECT_EQ(kept.made, 2);
    skyfix::site there{lat, lon + 1e-9};
    ASSERT_EQ(skyfix::locate(objects[0], jd + 1e-9, there, &p, &kept), skyfix::outcome::ok);
    EXPECT_EQ(kept.made, 3);
}
