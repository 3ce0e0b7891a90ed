// The place of a body of the solar system in the observer's sky.
#ifndef SKYFIX_BODYPLACE_HPP
#define SKYFIX_BODYPLACE_HPP

#include "astro/frame.hpp"
#include "astro/position.hpp"
#include "bodies.hpp"

namespace skyfix {

// bodyplace: the place of a body of the solar system, unrefracted, in a
// frame.
//   Given:    b          the body
//             f          the observer's frame at the moment
//   Returned: *p         all of it: ra and dec the topocentric apparent
//                        place on the true equator and equinox of the date
//             status     0; or 1 when the series hold no such planet (they
//                        hold every body of bodies.hpp)
//   Notes:
//   1) The Moon from ELP/MPP02 (elp), the planets from VSOP87 (vsop87),
//      the Earth from eraEpv00, at the moment in TT.  The body is taken
//      where it was when the light left it (light time, from barycentric
//      places); seen from the observer's own place on the Earth (so with
//      the parallax), its light bent by the Sun (planets) and displaced
//      by aberration from the observer's motion; then, as for starsight,
//      precession, nutation and the Earth rotation angle.
//   2) The series' own errors set the accuracy, as cut and as
//      tests/derive/ephemeris.py measures them against DE431: from 1900
//      to 2100 the Moon and Mercury to Saturn within 0.42" to 0.72" seen
//      from the Earth's centre, Uranus 1.8", Neptune 3.1", the Sun (the
//      Earth's place) 0.02"; over 1000 to 3000 up to 3.3", and Mars near
//      the Earth, Uranus and Neptune up to 17", 20" and 16".
int bodyplace(body b, frame &f, position *p);

// bodysight: the direction in which the frame's observer sees a body, and
// its distance: bodyplace's work up to the rotation to the equator.
//   Given:    b          the body
//             f          the observer's frame at the moment
//   Returned: ppr        the body's apparent direction, a unit vector in
//                        the GCRS: light time, deflection (planets) and
//                        aberration from the observer's motion
//             *dist      the body's distance from the observer when its
//                        light left it, au
//             status     0; or 1 as bodyplace
int bodysight(body b, frame &f, double ppr[3], double *dist);

}  // namespace skyfix

#endif
