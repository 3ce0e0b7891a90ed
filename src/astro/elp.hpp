// The Moon's geocentric place from the series ELP/MPP02 (fitted to JPL's
// DE405), in the frame and units of eraMoon98: the full model's Moon.
#ifndef SKYFIX_ELP_HPP
#define SKYFIX_ELP_HPP

namespace skyfix {

// elp: the Moon's geocentric place.
//   Given:    tt1, tt2   TT (as TDB), a two-part Julian date
//   Returned: p          place, au, in the GCRS (the frame of eraMoon98)
//   Notes:
//   1) ELP/MPP02 in its fit to DE405 gives the longitude, latitude and
//      distance on the mean ecliptic of the date from the inertial
//      equinox of J2000.0, as series in Julian centuries of TDB from
//      J2000.0; Laskar's precession P, Q turns them to the inertial mean
//      ecliptic and equinox of J2000.0, and the rotation of the series'
//      authors to the equator of DE405, the ICRS.
//   2) The series is cut as src/astro/elp_data.cpp says
//      (tools/gen-ephemeris.mjs): what is left out moves the Moon by at
//      most 0.4" from 1900 to 2100 and 1" from 1000 to 3000.
void elp(double tt1, double tt2, double p[3]);

// The tables of elp_data.cpp: each term A sin(phase(T)), A in arcseconds
// (L, B) or km (R), the phase a polynomial in T, radians.
struct elpterm {
    double a, p[5];
};
extern const double elpw1[5];
extern const elpterm elpterms[];
extern const int elpfirst[3][5];

}  // namespace skyfix

#endif
