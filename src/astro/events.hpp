// When an object rises, transits and sets on a day, and the Sun's
// twilight: found on the object's place at each moment, as locate gives it.
#ifndef SKYFIX_EVENTS_HPP
#define SKYFIX_EVENTS_HPP

#include "angles.hpp"
#include "astro/sky.hpp"

namespace skyfix {

// The Sun's standard semidiameter, 16', in radians: an almanac's horizon
// for the Sun's centre is the geometric altitude -50', 16' below that of a
// star (stdrefraction, refract.hpp).
inline constexpr double sunsemidiameter = 16.0 / 60 * rad;

// The twilights' depths of the Sun's centre: civil, nautical,
// astronomical; radians.
inline constexpr int ntwilights = 3;
inline constexpr double twilights[ntwilights] = {-6 * rad, -12 * rad,
                                                 -18 * rad};

// The crossings of one level by an object's altitude in a day: rising
// through it (up) or sinking through it, in time order.
struct crossings {
    // Room for every crossing the search can find: it finds at most one
    // between each two neighbouring points it looks at, the samples, the
    // turns between them and near a pole the dips, so fewer than 48
    // (events.cpp checks this against its sampling).  No crossing is ever
    // dropped.
    static constexpr int room = 48;
    int n = 0;
    double jd[room] = {};  // the moments, Julian dates (UT)
    bool up[room] = {};    // rising through the level, else sinking
    bool above = false;    // with no crossing: above the level all day
};

// An object's day: its rising and setting, its transits with their
// altitudes, and for the Sun the twilights'.
struct almanac {
    crossings horizon;               // rising and setting
    int ntransits = 0;               // upper culminations: 0 to 2
    double transit[2] = {};          // their moments, Julian dates (UT)
    double transitalt[2] = {};       // their altitudes, refracted in air
    bool twilights = false;          // the twilights were searched: the
                                     // Sun's alone
    crossings twilight[ntwilights];  // the Sun's centre at twilights[i]
    int evaluations = 0;             // places computed to find all this
    double lastt = 0;                // the last sample's moment, a step
    position last;                   // after the day, and the place then,
                                     // geometric
};

// events: an object's day.
//   Given:    o      the object
//             s      the site; its air sets the level of rising and
//                    setting and refracts the transits' altitudes
//             jd0    the day's start, Julian date (UT)
//             len    the day's length, days: 1, or 23 or 25 hours on a
//                    day the clocks change
//   Returned: *a     the day's events, moments in [jd0, jd0 + len)
//             ok; years for the full model outside its years;
//             failed or nonumber as locate says of a place
//   Notes:
//   1) An object rises or sets when its geometric altitude crosses -r0,
//      where r0 is the refraction at the horizon: the almanacs' 34'
//      (stdrefraction) when no air is given, else that of the site's air
//      (horizonrefraction), 0 for pressure 0.  The Sun's centre rises at
//      -(r0 + 16'), the Moon's at -(r0 + its semidiameter seen from the
//      site); twilight at the Sun's centre's geometric altitude of -6, -12
//      and -18 degrees.
//   2) The search samples the place every twelfth of the day (two hours
//      of a day of 24), from one such step before the day to one after it.
//      Where the altitude turns near a level, the true extreme is found, so
//      that a brief rising above the level (or dipping below) is not missed.
//      Beyond 86.5 degrees of latitude a body's altitude may turn twice
//      between two samples on one side of a level: there the altitude is
//      bounded between them by its curvature, and the span halved where the
//      bound reaches the level, down to a second.  Then each crossing
//      between two points on either side of the level by false position,
//      and each transit by the hour angle.
//   3) For the full model, the places come from frames interpolated over
//      the span of the samples (frame.hpp), whose places stay within
//      0.03" of locate's.  The moment jd0 itself must lie within the full
//      model's years; the search may look two hours beyond it.
//   4) At a pole an object of the date (kind date) stands at its
//      declination all day: it neither rises nor sets.
outcome events(const object &o, const site &s, double jd0, double len,
               almanac *a);

// drifts: how far an object's declination (topocentric, apparent) can go
// over a span of days: from its value at the span's start, at a rate near
// rate (radians a day, taken from the place at the start), off it by at
// most slack radians a day and by acc radians a day squared, and shifted
// by up to shift radians by what the observer's place adds and takes away
// within a day (parallax, diurnal aberration).
//
// The bodies' declinations change at most as fast as they move on the
// sky, seen from the Earth's centre, and the rates hold that with room:
// the Sun's 0.41 degrees a day, the Moon's 7.4 (its 15.4 degrees a day
// along an orbit inclined up to 28.6 degrees to the equator), the
// planets' by their fastest motion, Mercury's 2.2 degrees a day the most.
// The Sun's own rate is known from its right ascension: on the ecliptic
// its declination changes at sin(obliquity) cos(ra) times the rate of its
// longitude, 0.953 to 1.020 degrees a day, so 0.3978 cos(ra) 0.9865
// degrees a day within 0.02, and that rate changes by under 0.0069
// degrees a day squared.  The shift is twice the horizontal parallax (the
// Moon's as seen from the latitude, events.cpp), the planets' below 35"
// (Venus at its nearest), the Sun's 8.8".  A star of the catalogue drifts
// by precession, nutation, aberration and its proper motion, under a
// second of arc a day, and diurnal aberration shifts it by 0.3".  An
// object of the date stands still.  events_test holds these to the places
// that locate computes.
struct drift {
    double rate = 0;   // radians a day
    double slack = 0;  // radians a day
    double acc = 0;    // radians a day squared
    double shift = 0;  // radians
};

//   Given:    o     the object
//             lat   the site's latitude, radians
//             p     the object's place at the span's start
//   Returned: the drift's bounds
drift drifts(const object &o, double lat, const position &p);

// One event ahead: found or not, its moment, and for a transit its
// altitude.
struct ahead {
    bool found = false;
    double jd = 0;   // Julian date (UT)
    double alt = 0;  // a transit's altitude, refracted in air
};

// The days searched ahead of a moment.
inline constexpr double aheaddays = 366;

// The next events after a moment.
struct upcoming {
    ahead rise, transit, set;
    bool above = false;             // at the moment: above the level of
                                    // rising and setting
    bool twilights = false;         // the Sun's twilights were searched
    ahead twend[ntwilights];        // the Sun's centre sinking through the
    ahead twbegin[ntwilights];      // depth, and rising through it
    bool twabove[ntwilights] = {};  // at the moment: above the depth
    bool yearsend = false;          // the search stopped at the end of the full
                                    // model's years, short of aheaddays
    int days = 0;         // spans searched by events, a day or less each
    int strides = 0;      // spans passed over whole
    int evaluations = 0;  // places computed
};

// next: the next rising, transit and setting of an object after a moment,
// and for the Sun the next end and beginning of each twilight.
//   Given:    o, s   the object and the site, as for events
//             jd     the moment, Julian date (UT); for the full model
//                    within its years
//   Returned: *u     the first of each event after jd and within
//                    aheaddays of it, or up to the end of the full
//                    model's years (yearsend) where that comes first
//             ok, or as events says of a day
//   Notes:
//   1) The search is that of events, over spans of a day from jd on.
//      Once the transit is found, the place at the start of a span bounds
//      where the declination can go (the fastest change of the object's
//      declination, and the most that the observer's place shifts it), and
//      with it the highest and lowest altitude the object can reach; where
//      no level still wanted lies between those for that many days, the
//      days are passed over with no search (strides).  A span that could
//      hold a crossing is searched whole, as -w searches a day.
//   2) Each span after the first begins a second before the last one
//      ended, so that a crossing at their meeting is found by one of them.
//   3) An object of the date turns on a fixed circle every sidereal day:
//      what the first day does not hold, no later day does.
outcome next(const object &o, const site &s, double jd, upcoming *u);

}  // namespace skyfix

#endif
