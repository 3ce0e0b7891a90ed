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

// The years where the targets below hold: 1900 January 1, 0h UT, up to
// 2100 January 1, 0h; Julian dates.
inline constexpr double near0 = 2415020.5, near1 = 2488069.5;

inline bool near(double jd) { return jd >= near0 && jd < near1; }

// How far skyfix's topocentric place of each body may lie from the
// reference, on the sky, from 1900 to 2100: arcseconds, in the order of
// skyfix::body.  tests/derive/ephemeris.py measures the series' geometric
// geocentric directions against DE431 at 20,000 moments (the Moon
// 100,000) and finds them within 0.017" (the Sun: eraEpv00's Earth),
// 0.42" (the Moon, ELP/MPP02 as cut), 0.44", 0.42", 0.58", 0.72", 0.61",
// 1.80" and 3.08" (Mercury to Neptune, VSOP87 as cut); the seeing from
// the surface, light time, deflection and aberration add under 0.01".
// Each target is the largest found and a margin.  Uranus and Neptune keep
// VSOP87's own error, fitted as it was to DE200's older orbits: with every
// term kept (tools/gen-ephemeris.mjs with SKYFIX_EPHEMERIS_FULL=1) they
// lie 1.52" and 2.14" from DE431, the Moon and Mercury to Saturn 0.04" to
// 0.42".
inline constexpr double target[skyfix::nbodies] = {1, 0.5, 0.5, 0.5, 0.7,
                                                   0.8, 0.7, 2, 3.5};

// The same from 1000 to 3000, where eraEpv00's Earth errs by up to 0.79"
// (in 2996) and VSOP87 leaves DE431 further behind the farther its years
// lie from its fit: the largest found (ephemeris.py) over 1000-1900 and
// 2100-3000 are 0.79" (the Sun), 1.04" (the Moon), 1.45", 2.68", 17.3"
// (Mars, near the Earth in 2966), 1.48", 3.33", 20.0" (Uranus in 1020)
// and 15.6", each with a margin.  Nearly all of it is the series' own:
// with every term kept, 0.84", 1.34", 2.68", 17.0", 1.21", 3.19", 19.7"
// and 14.3".
inline constexpr double bound[skyfix::nbodies] = {1, 1.5, 2, 3, 20,
                                                  2, 4, 25, 20};

} // namespace bodyfixture

#endif
