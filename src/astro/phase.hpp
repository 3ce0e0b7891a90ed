// The Moon's phase: how much of its disc is lit as the observer sees it,
// its elongation in longitude from the Sun, and the moments of its
// principal phases.
//
// The definitions are those of the almanacs (Meeus, Astronomical
// Algorithms, 2nd ed., 1998, ch. 48 and 49; the Astronomical Almanac's
// glossary, "phases of the Moon"):
//   - the principal phases, new moon, first quarter, full moon and last
//     quarter, are the moments at which the Moon's apparent geocentric
//     ecliptic longitude exceeds the Sun's by 0, 90, 180 and 270 degrees;
//     the longitudes are apparent and of the date: light time, aberration,
//     and on the ecliptic and true equinox of the date (precession and
//     nutation in longitude);
//   - the phase angle i is the angle at the Moon between the Sun and the
//     observer, and the fraction of the disc lit is k = (1 + cos i) / 2
//     (Meeus, eq. 48.1), the disc taken as a sphere lit by a distant Sun.
#ifndef SKYFIX_PHASE_HPP
#define SKYFIX_PHASE_HPP

#include "astro/sky.hpp"

namespace skyfix {

// The principal phases, in the order of their elongations 0, 90, 180 and
// 270 degrees.
inline constexpr int nquarters = 4;
inline constexpr const char *quarternames[nquarters] = {"new", "first quarter",
                                                        "full", "last quarter"};

// The phases' names: entry 2 q is the principal phase q, entry 2 q + 1
// the stretch between it and the next.
inline constexpr int nphasenames = 2 * nquarters;
inline constexpr const char *phasenames[nphasenames] = {
    "new",  "waxing crescent", "first quarter", "waxing gibbous",
    "full", "waning gibbous",  "last quarter",  "waning crescent"};

// moonlit: the Moon's phase angle and the fraction of its disc lit.
//   Given:    jd    the moment, Julian date (UT), within the full model's
//                   years (inyears)
//             s     the observer's site, or nullptr for the Earth's centre
//   Returned: *i    the phase angle, radians in [0, pi]: the angle at the
//                   Moon between the Sun and the observer
//             *k    the fraction of the disc lit, (1 + cos i) / 2
//             ok; years outside the full model's years; failed when the
//             series fail (they do not, within the years)
//   Notes:    The Moon and the Sun as bodyplace sees them from the site,
//             with the report's frame: each where its light left it,
//             displaced by aberration, at its distance then.
outcome moonlit(double jd, const site *s, double *i, double *k);

// longitudes: the apparent geocentric ecliptic longitudes of the Moon and
// the Sun, of the date, and the Moon's elongation in longitude.
//   Given:    jd       the moment, Julian date (UT), within the full
//                      model's years
//   Returned: *moon    the Moon's longitude, radians in [0, 2 pi)
//             *sun     the Sun's, radians in [0, 2 pi)
//             *elong   moon - sun, radians in [0, 2 pi)
//             ok; years; failed as moonlit
//   Notes:    Directions seen from the Earth's centre (bodysight), on the
//             mean ecliptic and equinox of the date (eraEcm06, IAU 2006),
//             plus the nutation in longitude (IAU 2000B), as the frame
//             takes it: the true equinox of the date.  The nutation
//             cancels in the elongation.
outcome longitudes(double jd, double *moon, double *sun, double *elong);

// nextphase: the first principal phase after a moment.
//   Given:    jd    the moment, Julian date (UT), within the full model's
//                   years
//   Returned: *q    the phase: 0 new, 1 first quarter, 2 full, 3 last
//                   quarter (the elongation q times 90 degrees)
//             *t    its moment, Julian date (UT), after jd
//             ok; years when the phase would come after the end of the
//             full model's years (jd itself outside them included), *q
//             still written; failed as moonlit
//   Notes:    The elongation grows by 10.8 to 14.5 degrees a day, some
//             12.2 on average.  The phase is bracketed from an estimate
//             at the mean rate by steps of a day, then found by false
//             position (Illinois) to within 1e-7 day (0.01 s) of the
//             series' moment.
outcome nextphase(double jd, int *q, double *t);

// The Moon's phase at a moment, as the report shows it.
struct lunar {
    double i = 0, k = 0;          // phase angle at the site, fraction lit
    double elong = 0;             // elongation, radians in [0, 2 pi)
    int name = 0;                 // an index of phasenames
    int n = 0;                    // the principal phases found: 4, fewer
                                  // when the end of the full model's years
                                  // came first
    int quarter[nquarters] = {};  // the next principal phases after the
                                  // moment, in time order, found or not
    double jd[nquarters] = {};    // the moments of the first n (UT)
};

// moonphase: the Moon's phase at a moment, and its next four principal
// phases.
//   Given:    jd    the moment, Julian date (UT), within the full model's
//                   years
//             s     the observer's site
//   Returned: *l    all of it; the next principal phases as far as the end
//                   of the full model's years
//             ok; years when jd lies outside them; failed as moonlit
//   Notes:
//   1) The name is a principal phase's within a day (24 hours, either
//      side) of its moment, else by the elongation: waxing from 0 to 180
//      degrees, waning from 180 to 360; crescent below 90 or above 270,
//      gibbous between.
//   2) A principal phase up to a day before jd is looked for from a day
//      and a half before it, even where that lies before the years: the
//      series run on there as well.
outcome moonphase(double jd, const site &s, lunar *l);

}  // namespace skyfix

#endif
