// Inside the full model: the observer's frame at a moment, computed or
// interpolated over a span of days, and the place of a catalogue star in
// it.  locate and the search for rising and setting use these; nothing
// outside src/astro/ does.
#ifndef SKYFIX_FRAME_HPP
#define SKYFIX_FRAME_HPP

#include <climits>

#include <erfa.h>

#include "astro/position.hpp"

namespace skyfix {

// What ERFA's transformations from the ICRS to an observer's sky need at
// one moment.
struct span;
struct course;

struct frame {
    eraASTROM astrom;  // ERFA's astrometry parameters for the observer
    const span *sp;    // the span it was interpolated from, or nullptr
    const course *co = nullptr;  // or the course, and the first of its
    long node = 0;               // points that it was interpolated from
    double tt1, tt2;             // the moment in TT, a two-part Julian date
    double pvh[2][3];            // the Earth, heliocentric (au, au/day)
    double pvb[2][3];            // the Earth, barycentric (au, au/day)
    double rb[3][3];             // frame bias, ICRS to the mean J2000 system
    double eo;                   // equation of the origins, radians: the right
                                 // ascension of the true equinox from the
                                 // celestial intermediate origin

    // With hasmoon, moon holds the Moon's geocentric place (au, GCRS) at
    // the frame's moment (orbitframe).
    bool hasmoon = false;
    double moon[3] = {};

    // The rotation from a proper direction (GCRS) to the observer's -HA,
    // Dec system: astrom's bias-precession-nutation, its local Earth
    // rotation angle eral and its polar motion xpl, ypl in one matrix,
    // made with astrom by every function below that makes a frame.
    double hd[3][3];
};

// The slow parts of the frame at the two ends of a span of a few days:
// the Earth's orbit and the precession-nutation, between which spanframe
// interpolates.
struct span {
    double jd[2];                    // the ends, Julian dates (UT)
    double pvh[2][2][3];             // the Earth at each end, heliocentric
    double pvb[2][2][3];             // and barycentric
    double x[2], y[2], s[2], eo[2];  // the intermediate pole and origin
    double rb[3][3];                 // frame bias (constant)
    // The Moon's geocentric place (au) at moons equally spaced moments of
    // TT from the first end to the second, when the search follows it.
    static constexpr int moons = 7;
    bool moon;
    double moontt[2];
    double moonp[moons][3];
};

// setframe: the frame of an observer at sea level at a moment.
//   Given:    jd         the moment, Julian date (UT)
//             lat, lon   geodetic latitude, north positive, and
//                        longitude, west positive, radians
//   Returned: *f
//   Notes:    UT1 is taken as UTC and polar motion as zero; TT is UT plus
//             ttut.  The Earth from eraEpv00; IAU 2006 precession with
//             the IAU 2000B nutation; the Earth rotation angle.
void setframe(double jd, double lat, double lon, frame *f);

// setgeocentre: the frame of an observer at the Earth's centre at a
// moment, for places in the GCRS (bodysight) rather than in the sky.
//   Given:    jd         the moment, Julian date (UT)
//   Returned: *f         the Earth's orbit and the astrometry parameters
//                        of a geocentric observer (eraApcg); no rotation
//                        (astrom's bpn is the identity, eo 0)
void setgeocentre(double jd, frame *f);

// The Earth's orbit over some five weeks, for a geocentric frame at any
// moment of them: the Earth-Moon barycentre's places and velocities at the
// ends and the middle, through which setorbit's frames interpolate.
struct orbit {
    double jd[3];       // the moments, Julian dates (UT)
    double tt[3];       // the same, TT, as one Julian date
    double h[3][2][3];  // the barycentre, heliocentric (au, au/day)
    double b[3][2][3];  // and barycentric
    double rb[3][3];    // frame bias (constant)
};

// setorbit, orbitframe: setgeocentre's frame at any moment of a span of up
// to some five weeks, for the price of three of setgeocentre's frames and
// a place of the Moon each.
//   Given:    jd0 < jd1  the span's ends, at most 40 days apart
//             jd         a moment of the span
//   Returned: *o, *f
//   Notes:    The Earth-Moon barycentre runs smoothly along its orbit, the
//             Earth about it with the Moon: eraEpv00's Earth plus the
//             Moon's share of the Moon's geocentric place (the Moon's mass
//             0.0123000371 of the Earth's) gives the barycentre at three
//             moments, with its velocity; a quintic through those places
//             and velocities gives it at jd (over 20 days within a few km,
//             under 0.01" seen from the Earth), and the Moon's place at jd
//             (elp) the Earth.  The Earth's velocity is the barycentre's:
//             the Earth's own 12 m/s about it changes the aberration by
//             under 0.01".
void setorbit(double jd0, double jd1, orbit *o);
void orbitframe(const orbit &o, double jd, frame *f);

// setspan, spanframe: the same frame for any moment of a span, its slow
// parts interpolated from the span's ends.
//   Given:    jd0 < jd1  the span's ends, at most a few days apart
//             moon       true to hold the Moon's places as well
//             jd         a moment of the span
//   Returned: *sp, *f
//   Notes:    The Earth's place and velocity come from a cubic through
//             its places and velocities at the ends (over 2 days its
//             place is then within a kilometre, some 0.001" seen from
//             the Earth); the precession-nutation runs straight between
//             them (within 0.03", the nutation's shortest terms being
//             weeks long).  The Earth's rotation and the observer's place
//             and motion are those of the moment itself.  Each frame costs
//             a hundredth of one of setframe's, nearly all of which is the
//             Earth's ephemeris.  With moon, the Moon's place comes from a
//             polynomial through its places at seven moments of the span
//             (over 2.5 days within a few metres of the series'): a small
//             part of the cost of the series.
void setspan(double jd0, double jd1, bool moon, span *sp);
void spanframe(const span &sp, double jd, double lat, double lon, frame *f);

// A table's moments close together (-c, -s): the frame's slow parts, and
// the Moon's geocentric place when the table follows it, at points of TT
// two hours apart, through which courseframe interpolates.  It holds the
// eight points about the last moment asked for, and computes each point
// once as the moments move on.
struct course {
    static constexpr int points = 8;         // of each polynomial
    static constexpr double gap = 1.0 / 12;  // days of TT between them
    static constexpr long none = LONG_MIN;   // the index of no point yet
    struct point {
        long index = none;                      // its place on the course
        double pvh[2][3] = {}, pvb[2][3] = {};  // the Earth, as setframe
        double x = 0, y = 0, s = 0, eo = 0;     // the pole and origin
        double moon[3] = {};                    // the Moon, geocentric (au)
    };
    double tt1 = 0, tt2 = 0;  // point 0, TT, a two-part Julian date
    bool moon = false;
    double rb[3][3] = {};  // frame bias (constant)
    point at[points];      // point k held in at[k mod points]
};

// setcourse, courseframe: setframe's frame for the moments of a table close
// together, its slow parts (and the Moon's place) interpolated along a
// course.
//   Given:    jd         the table's first moment, Julian date (UT)
//             moon       true to hold the Moon's places as well
//             jd (courseframe) any moment, later ones costing least
//   Returned: *t, *f     t's points about the moment computed as needed
//   Notes:    Lagrange's polynomial through the eight points about the
//             moment, four on each side, two hours apart.  Its error lies
//             below the rounding of the series' own time, some 1e-12 of
//             a day near 2000 and 6e-11 near 1000 and 3000, in which the
//             Moon moves 1e-13 and 1e-11 of its distance; so it would
//             with points four hours apart, not six (tests/course_test.cpp
//             measures the places).  The Earth's rotation and the
//             observer's place and motion are those of the moment itself.
//             A point costs one of setframe's frames and a place of the
//             Moon; a moment, once its points are held, a twentieth of
//             that.
void setcourse(double jd, bool moon, course *t);
void courseframe(course &t, double jd, double lat, double lon, frame *f);

// moonat: the Moon's geocentric place (au, GCRS) at a moment of TT: the
// frame's own at its moment when it holds it, else from the course's or
// the span's polynomial when it has one, else from ELP/MPP02 (elp).
void moonat(const frame &f, double tt1, double tt2, double p[3]);

// turn: an angle from ERFA brought into [0, 2 pi).
double turn(double a);

// starsight: the place of a catalogue star, unrefracted, in a frame.
//   Given:    ra, dec    mean place, radians: right ascension and
//                        declination on the mean equator and equinox of
//                        epoch; when epoch is 2000, in the ICRS
//             epoch      Julian epoch (TT) of that equator and equinox,
//                        minepoch to maxepoch; exactly 2000 is the ICRS
//             f          the observer's frame at the moment
//   Returned: *p         ha, alt, az; ra, dec and sd are not written
//   Notes:
//   1) The model is ERFA's: a mean place of another epoch is rotated to
//      the ICRS with the transpose of the IAU 2006 bias-precession matrix
//      of that epoch; then light deflection by the Sun (eraLdsun),
//      aberration from the observer's motion (eraAb), frame bias,
//      precession and nutation, the Earth rotation angle and polar motion
//      (the frame's one matrix hd), diurnal aberration and the turn to the
//      horizon, as eraAtioq writes them.  The hour angle is reckoned from
//      the Earth rotation angle and the celestial intermediate origin,
//      which is the same as apparent sidereal time less the apparent right
//      ascension.
//   2) The direction stays a vector from the catalogue to the horizon.
//      ERFA's own chain (eraAtciqz, eraAtioq) goes from the CIRS vector
//      to angles and back between them, takes the sines of the polar
//      motion again for each star, and finds the observed right ascension
//      and declination as well; the two differ by the rounding of doubles
//      alone, some 3e-15 radians on the sky (tests/starsight_test.cpp).
//   3) The star has no proper motion, parallax or radial velocity.
//   4) The frame must not refract (astrom's refa and refb 0): none that
//      setframe, spanframe or courseframe make does.
void starsight(double ra, double dec, double epoch, frame &f, position *p);

// catalogueplace: the place of an object of the catalogue, unrefracted, in
// a frame.
//   Given:    index      the object, an index of catobjects (catalogue.hpp)
//             f          the observer's frame at the moment
//   Returned: *p         ra, dec: the apparent place of the date seen from
//                        the observer (true equator and equinox); ha, alt,
//                        az; sd 0
//   Notes:    The object moves from J2000.0 to the frame's moment by its
//             space motion, and is seen with its parallax, as
//             catalogue_place says; from there to the horizon by
//             eraAtioq.
//             The right ascension is the intermediate one less the
//             equation of the origins, as a body's is.
void catalogueplace(int index, frame &f, position *p);

}  // namespace skyfix

#endif
