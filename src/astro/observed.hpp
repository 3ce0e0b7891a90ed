// The full model's years and bounds, its time scale, and the refraction of
// an altitude.
#ifndef SKYFIX_OBSERVED_HPP
#define SKYFIX_OBSERVED_HPP

namespace skyfix {

// The moments the full model accepts: from 1000 January 1, 0h UT (Julian
// calendar, as the program reckons dates before October 1582) up to, not
// including, 3001 January 1, 0h UT; as Julian dates.
//
// Why these years: ERFA's manual states the accuracy of its Earth
// ephemeris (eraEpv00) from 1000 to 3000 and no further; there its
// velocity, which sets the aberration, is off by some 0.15 m/s, a tenth of
// a milliarcsecond.  Over the same span the IAU 2006 precession stays
// within 0.05" of the long-term precession of Vondrak et al. (ERFA's
// eraLtpb), and the short nutation series within 0.034" of the full one
// (both measured).  For a star the time scale adds nothing: TT a minute
// off moves its place by less than 0.01".  A body moves: the Moon half an
// arcsecond for each second of TT, so TT comes from a model of Delta-T
// (ttut).  Everything the report shows of a star holds to well under its
// one-second resolution; for the bodies ERFA's series set the accuracy
// (bodyplace).  Beyond these years the
// precession polynomials run away from the long-term model (0.3" at the
// year 0, 0.6" at 4000) with nothing in ERFA to say by how much more.
inline constexpr double firstjd = 2086307.5;
inline constexpr double lastjd = 2817152.5;

// The Julian epochs of a catalogue's mean equator and equinox that the
// full model accepts (2000 meaning the ICRS), for the same reasons.
inline constexpr double minepoch = 1000.0;
inline constexpr double maxepoch = 3000.0;

// The air that refraction accepts: pressure in hPa and temperature in
// degrees C.  Pressure 0 is a vacuum, which refracts nothing.  1100 hPa is
// above any pressure recorded at the ground (1084 hPa), and -100 to +60 C
// spans the coldest and hottest air ever measured there (-89 C, +57 C):
// a value outside is no air an observer stands in, more likely a mistake
// of units (pascals, degrees Fahrenheit).  Inside these bounds ERFA takes
// the values as they are (it clamps only far outside) and its refraction
// grows steadily with the zenith distance.
inline constexpr double maxphpa = 1100.0;
inline constexpr double mintc = -100.0;
inline constexpr double maxtc = 60.0;

// Below this geometric altitude, 10 degrees in radians, refract leaves
// ERFA's model for one made for the horizon (refract's notes say why).
inline constexpr double lowalt = 0.17453292519943295;

// ttut: TT - UT at a moment.
//   Given:    jd     the moment, Julian date (UT)
//   Returned: seconds
//   Notes:
//   1) From 1972 January 1, 0h, up to 2027 January 1, 0h, UT is UTC, and
//      TT - UTC is the leap seconds of ERFA's table (10 s to 37 s) plus
//      32.184 s.
//   2) Before, Delta-T of Espenak and Meeus (2006): about 1574 s in 1000,
//      120 s in 1600, -3 s in 1900, 29 s in 1950, 42.2 s at the start of
//      1972.  After, the same model from its value in 2027 on, so that it
//      joins the table's 69.184 s without a step: 77 s in 2050, 196 s in
//      2100, some 4400 s in 3000.  Beyond the table's years nobody knows
//      Delta-T closely: the models differ by a minute within a century of
//      the present, by an hour in the years 1000 and 3000.
double ttut(double jd);

// refract: the apparent altitude of an object at a geometric (in vacuo)
// altitude.
//   Given:    alt        geometric altitude, radians in [-pi/2, pi/2]
//             phpa, tc   pressure (hPa), 0 to maxphpa, and temperature
//                        (degrees C), mintc to maxtc
//   Returned: the apparent altitude, radians; alt itself when phpa is 0 or
//             alt is below the horizon
//   Notes:
//   1) From lowalt (10 degrees) up, ERFA's model: the constants A and B
//      of dz = A tan z + B tan^3 z from eraRefco for the given air,
//      relative humidity 0.5 and light of 0.55 micrometres (the eye's),
//      applied as eraAtioq applies them.  ERFA states it within 0.05" of a
//      raytrace down to 20 degrees above the horizon; its own raytraced
//      table shows 0.6" at 10 degrees.  Lower it errs by arcminutes, and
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
//      ERFA's dependence on the air.  From the horizon to 10 degrees the
//      result stays within 0.14' of Bennett's formula for the apparent
//      altitude (Journal of Navigation 35, 1982; Meeus, ch. 16), which is
//      made from the standard tables; at 1013.25 hPa and 10 C it is 29.1'
//      at the horizon, 16.9' at 2 degrees, 9.6' at 5, 5.3' at 10.  The
//      real air near the horizon departs from any such model by more: by
//      arcminutes, as its temperature falls with height.
//   3) An object below the horizon (alt < 0) is not refracted: it is not
//      shown risen when geometrically it has not.  The altitude therefore
//      jumps at 0, from 0 to the refraction at the horizon.
//   4) The result never lies below alt nor above pi/2, rises with alt, and
//      is a number for every finite alt, phpa and tc.
double refract(double alt, double phpa, double tc);

} // namespace skyfix

#endif
