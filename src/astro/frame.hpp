// Inside the full model: the observer's frame at a moment, computed or
// interpolated over a span of days, and the place of a catalogue star in
// it.  locate and the search for rising and setting use these; nothing
// outside src/astro/ does.
#ifndef SKYFIX_FRAME_HPP
#define SKYFIX_FRAME_HPP

#include <erfa.h>

#include "astro/position.hpp"

namespace skyfix {

// What ERFA's transformations from the ICRS to an observer's sky need at
// one moment.
struct span;

struct frame {
    eraASTROM astrom;  // ERFA's astrometry parameters for the observer
    const span *sp;    // the span it was interpolated from, or nullptr
    double tt1, tt2;   // the moment in TT, a two-part Julian date
    double pvh[2][3];  // the Earth, heliocentric (au, au/day)
    double pvb[2][3];  // the Earth, barycentric (au, au/day)
    double rb[3][3];   // frame bias, ICRS to the mean J2000 system
    double eo;         // equation of the origins, radians: the right
                       // ascension of the true equinox from the
                       // celestial intermediate origin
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

// moonat: the Moon's geocentric place (au, GCRS) at a moment of TT, from
// the span's polynomial when it has one, else from ELP/MPP02 (elp).
void moonat(const frame &f, double tt1, double tt2, double p[3]);

// turn: an angle from ERFA brought into [0, 2 pi).
double turn(double a);

// starplace: the place of a catalogue star, unrefracted, in a frame.
//   Given:    ra, dec    mean place, radians: right ascension and
//                        declination on the mean equator and equinox of
//                        epoch; when epoch is 2000, in the ICRS
//             epoch      Julian epoch (TT) of that equator and equinox,
//                        minepoch to maxepoch; exactly 2000 is the ICRS
//             f          the observer's frame at the moment
//   Returned: *p         ha, alt, az; ra, dec and sd are not written
//   Notes:
//   1) The chain is ERFA's: a mean place of another epoch is rotated to
//      the ICRS with the transpose of the IAU 2006 bias-precession matrix
//      of that epoch (no nutation: a mean place has none); then light
//      deflection by the Sun, aberration from the observer's motion
//      (annual and diurnal), frame bias, precession and nutation, and the
//      Earth rotation angle.  The hour angle is reckoned from the Earth
//      rotation angle and the celestial intermediate origin, which is the
//      same as apparent sidereal time less the apparent right ascension.
//   2) The star has no proper motion, parallax or radial velocity.
void starplace(double ra, double dec, double epoch, frame &f, position *p);

// catalogueplace: the place of an object of the catalogue, unrefracted, in
// a frame.
//   Given:    index      the object, an index of catobjects (catalogue.hpp)
//             f          the observer's frame at the moment
//   Returned: *p         ra, dec: the apparent place of the date seen from
//                        the observer (true equator and equinox); ha, alt,
//                        az; sd 0
//   Notes:    The object moves from J2000.0 to the frame's moment by its
//             space motion, and is seen with its parallax, as
//             catalogue_place says; from there the chain is starplace's.
//             The right ascension is the intermediate one less the
//             equation of the origins, as a body's is.
void catalogueplace(int index, frame &f, position *p);

}  // namespace skyfix

#endif
