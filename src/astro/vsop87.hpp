// The planets' heliocentric places from the series VSOP87B, in the frame
// and units of eraPlan94: the full model's planets.
#ifndef SKYFIX_VSOP87_HPP
#define SKYFIX_VSOP87_HPP

namespace skyfix {

// vsop87: a planet's heliocentric place and velocity.
//   Given:    np         the planet, numbered as eraPlan94 numbers them:
//                        1 Mercury, 2 Venus, 4 Mars, 5 Jupiter, 6 Saturn,
//                        7 Uranus, 8 Neptune (3, the Earth-Moon
//                        barycentre, is not held)
//             tt1, tt2   TT (as TDB), a two-part Julian date
//   Returned: p          place, au, on the mean equator and equinox of
//                        J2000.0 (the frame of eraPlan94)
//             v          velocity, au/day, in the same frame; not
//                        computed when v is nullptr
//             status     0; or -1 for a planet not held (p and v not
//                        written)
//   Notes:
//   1) VSOP87B gives the heliocentric longitude, latitude and distance on
//      the dynamical ecliptic and equinox of J2000.0, as series in Julian
//      millennia of TDB from J2000.0; the rotation of VSOP87's authors
//      turns it to the FK5 equator and equinox of J2000.0.  The series
//      are cut as src/astro/vsop87_data.cpp says (tools/gen-ephemeris.mjs):
//      what is left out moves a planet's geocentric direction by at most
//      0.3" (Uranus 0.6", Neptune 1.2") from 1900 to 2100 and twice that
//      from 1000 to 3000.
//   2) TT for TDB: they differ by under 2 ms.
int vsop87(int np, double tt1, double tt2, double p[3], double v[3]);

// The tables of vsop87_data.cpp: each term A cos(B + C t), A in radians
// (L, B) or au (R), B radians, C radians per Julian millennium.
struct vsop87term {
    double a, b, c;
};
extern const vsop87term vsop87terms[];
extern const int vsop87first[7][3][7];

}  // namespace skyfix

#endif
