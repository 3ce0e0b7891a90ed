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
//             status     0; or 1 when ERFA's planetary series fail (they do
//                        not, for the full model's years)
//   Notes:
//   1) The Moon from eraMoon98, the planets from eraPlan94, at the moment
//      in TT.  The body is taken where it was when the light left it
//      (light time, from barycentric places); seen from the observer's own
//      place on the Earth (so with the parallax), its light bent by the
//      Sun (planets) and displaced by aberration from the observer's
//      motion; then, as for starplace, precession, nutation and the Earth
//      rotation angle.
//   2) The series' own errors set the accuracy, as ERFA's manual gives
//      them: the Moon some 3" (at worst 18") from 1950 to 2100; the
//      planets' heliocentric longitudes within 4" (Mercury) to 86"
//      (Uranus) from 1800 to 2050, 1.5 times that from 1000 to 3000; the
//      Earth's place a few milliarcseconds.
int bodyplace(body b, frame &f, position *p);

} // namespace skyfix

#endif
