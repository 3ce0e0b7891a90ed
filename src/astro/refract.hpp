// The refraction of an altitude by the air, and the refraction at the
// horizon that sets the level of rising and setting.
#ifndef SKYFIX_REFRACT_HPP
#define SKYFIX_REFRACT_HPP

#include "angles.hpp"

namespace skyfix {

// Below this geometric altitude, 10 degrees in radians, refract leaves
// ERFA's model for one made for the horizon (refract's notes say why).
inline constexpr double lowalt = 10 * rad;

// Below the horizon refract keeps that model down to deepalt, -3.5
// degrees, and lessens its refraction from there in a straight line to
// none at endalt, -5 degrees; lower, nothing is refracted.  In radians.
inline constexpr double deepalt = -0.061086523819801536;
inline constexpr double endalt = -0.08726646259971647;

// refract: the apparent altitude of an object at a geometric (in vacuo)
// altitude.
//   Given:    alt        geometric altitude, radians in [-pi/2, pi/2]
//             phpa, tc   pressure (hPa), 0 or minphpa to maxphpa, and
//                        temperature (degrees C), mintc to maxtc
//   Returned: the apparent altitude, radians; alt itself when phpa is 0 or
//             alt is endalt (-5 degrees) or lower
//   Notes:
//   1) From lowalt (10 degrees) up, ERFA's model: the constants A and B
//      of dz = A tan z + B tan^3 z from eraRefco for the given air, dry,
//      and light of 0.55 micrometres (the eye's), applied as eraAtioq
//      applies them.  ERFA states it within 0.05" of a raytrace down to
//      20 degrees above the horizon; its own raytraced table shows 0.6"
//      at 10 degrees.  Lower it errs by arcminutes, and
//      below about 2.9 degrees (sine 0.05) it holds the refraction at its
//      value there, 11' at 1013 hPa and 10 C, where the real sky lifts an
//      object at the horizon by some 29'.
//   2) Below lowalt, Saemundsson's formula for a geometric altitude h in
//      degrees (Sky & Telescope 72, 1986; Meeus, Astronomical Algorithms,
//      ch. 16): 1.02' cot(h + 10.3 / (h + 5.11)) at 1010 hPa and 10 C.
//      At 10 degrees it gives 3 percent more than ERFA's model in that
//      air, while at the horizon it agrees with the standard tables
//      (Bennett's formula below) to 0.06'; so it is taken times a factor
//      running straight from 1 at the horizon to ERFA's value over its
//      own at lowalt, and times the ratio of ERFA's refraction at lowalt
//      in the given air to that at 1010 hPa and 10 C.  The two models
//      meet at lowalt (within a few ulps), and the whole sky follows
//      ERFA's dependence on the air.  From -0.6 to 10 degrees the
//      result stays within 0.13' of Bennett's formula for the apparent
//      altitude (Journal of Navigation 35, 1982; Meeus, ch. 16), which is
//      made from the standard tables; at 1013 hPa and 10 C it is 29.1'
//      at the horizon, 16.9' at 2 degrees, 9.6' at 5, 5.3' at 10.  The
//      real air near the horizon departs from any such model by more: by
//      arcminutes, as its temperature falls with height.
//   3) Below the horizon the air lifts an object still: there the model of
//      note 2 goes on without the correction (which is none at the
//      horizon), as Saemundsson's formula stays sound to about -3 degrees,
//      down to deepalt (-3.5 degrees); then its refraction there is
//      lessened in a straight line to none at endalt (-5 degrees), and
//      nothing lower is refracted.  So an object rises and sets where its
//      apparent altitude is 0, at a geometric altitude of some -0o 35' in
//      1013 hPa and 10 C air; it is seen up to 45' higher than it is
//      (near -1.9 degrees), and the apparent altitude is -3o 10' at
//      deepalt and -5 degrees at endalt.  From -0.6 degrees up the result
//      stays within 0.2' of Saemundsson's formula and Bennett's; lower
//      the two part, and the real air departs from both by more.
//   4) The result never lies below alt nor above pi/2, rises with alt
//      with no step anywhere (at endalt, deepalt, the horizon and lowalt
//      the pieces meet), and is a number for every finite alt, phpa and tc.
double refract(double alt, double phpa, double tc);

// The standard refraction at the horizon, 34', in radians: an almanac's
// horizon for a star or a planet is the geometric altitude -34'.
inline constexpr double stdrefraction = 34.0 / 60 * rad;

// horizonrefraction: the refraction at the apparent horizon in air: the
// geometric altitude at which refract gives an apparent altitude of 0,
// negated; radians.  0 for pressure 0.
double horizonrefraction(double phpa, double tc);

} // namespace skyfix

#endif
