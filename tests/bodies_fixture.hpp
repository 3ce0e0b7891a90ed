// The rows of tests/fixtures/bodies.txt and how far skyfix's bodies may lie
// from them: read by the bodies' tests and by the accuracy tool.
#ifndef SKYFIX_BODIES_FIXTURE_HPP
#define SKYFIX_BODIES_FIXTURE_HPP

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bodies.hpp"

namespace bodyfixture {

// One row: a body seen from a place at sea level at a moment, from the
// Swiss Ephemeris (JPL DE431), with skyfix's conventions.
struct row {
    int body;                              // as skyfix::body counts them
    std::int32_t yr, mo, day, th, tm, ts;  // the moment, UTC (zone 0)
    double jd;                             // its Julian date, rounded
    double ttut;                           // TT - UT, seconds
    std::int32_t lat, lon;                 // arcseconds, north and west
                                           // positive
    double ra, dec;                        // topocentric apparent place of
                                           // date, degrees
    double ha, alt, az;                    // degrees; alt unrefracted
    double dist;                           // from the observer, au
};

// next: the next row of the fixture.
//   Given:    f      the fixture, open for reading
//   Returned: *r
//             status 1 a row; 0 the end; -1 a line that is not a row,
//                    left in line (room for 512 bytes)
inline int next(std::FILE *f, row *r, char *line)
{
    while (std::fgets(line, 512, f)) {
        if (line[0] == '#')
            continue;
        char name[16];
        double lat, lon;
        if (std::sscanf(line, "%15s %d/%d/%d %d:%d:%d %lf %lf %lf %lf %lf "
                        "%lf %lf %lf %lf %lf", name, &r->mo, &r->day, &r->yr,
                        &r->th, &r->tm, &r->ts, &r->jd, &r->ttut, &lat, &lon,
                        &r->ra, &r->dec, &r->ha, &r->alt, &r->az,
                        &r->dist) != 17)
            return -1;
        r->body = -1;
        for (int b = 0; b < skyfix::nbodies; b++)
            if (std::strcmp(name, skyfix::bodynames[b]) == 0)
                r->body = b;
        if (r->body < 0)
            return -1;
        r->lat = static_cast<std::int32_t>(std::lround(lat * 3600));
        r->lon = static_cast<std::int32_t>(std::lround(lon * 3600));
        return 1;
    }
    return 0;
}

// The years where ERFA's series are best, and where the targets below
// hold: 1900 January 1, 0h UT, up to 2100 January 1, 0h; Julian dates.
inline constexpr double near0 = 2415020.5, near1 = 2488069.5;

inline bool near(double jd) { return jd >= near0 && jd < near1; }

// How far skyfix's topocentric place of each body may lie from the
// reference, on the sky, from 1900 to 2100: arcseconds, in the order of
// skyfix::body.  ERFA's manual sets them: eraPlan94's heliocentric
// longitudes lie within 4" (Mercury), 5" (Venus), 17" (Mars), 71", 81",
// 86" (Jupiter, Saturn, Uranus) and 11" (Neptune) of JPL's ephemeris over
// 1800-2050, which the Earth's distance turns into these directions (for
// Venus near the Earth 2.8 times its heliocentric error, for Mars 4
// times); eraEpv00's Earth lies within 11 km, 0.015" of the Sun's place;
// eraMoon98 within 18.3" of ELP/MPP02 from 1950 to 2100, 2.9" RMS.  The
// Moon's worst is rare: 15" holds at the fixture's moments, but not at
// every moment (tests/derive/bodies.py --check-series finds 18.3" in
// 1963 among 200,000 moments of 1900-2100).
inline constexpr double target[skyfix::nbodies] = {1, 15, 3, 15, 75, 100,
                                                   120, 120, 20};

// The same from 1000 to 3000.  ERFA's manual gives eraPlan94 no worse than
// 1.5 times its error of 1800-2050 over these years, and eraEpv00 60 times
// its error of 1900-2100 by 1000 and 3000 (the Sun within 1" still): 1.5
// times the targets.  Neptune breaks that promise: the series puts it 36"
// from DE431 in 1045 (tests/derive/bodies.py --check-series), and its bound
// is 40".  eraMoon98 is stated for 1950-2100 only: against DE431 it stays
// within 21.3" over 1000-1900 and 25.6" over 2100-3000 (--check-series,
// 200,000 moments in each), and seen from the Earth's surface 1.7 percent
// more: 30".
inline constexpr double bound[skyfix::nbodies] = {1, 30, 4.5, 22.5, 112.5,
                                                  150, 180, 180, 40};

} // namespace bodyfixture

#endif
