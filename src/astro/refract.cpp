// The refraction of an altitude by the air: ERFA's model high in the sky,
// a model made for the horizon below it.
//
// The arithmetic here is ERFA's, in plain double with the system's libm;
// the extended format of the program's own model plays no part.
#include "astro/refract.hpp"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

namespace skyfix {

namespace {

// The light and the air that refraction assumes besides pressure and
// temperature: the middle of the eye's range, and dry air.
//
// Water vapour refracts a little less than the air it displaces: in
// ERFA's model (the constant A of eraRefco), air from dry to saturated is
// refracted 0.17 percent less at 1013 hPa and 10 C, 2.8 percent less at
// 60 C, and 9.6 percent less at 300 hPa and 60 C.  No humidity is
// given, so none is assumed; and none keeps eraRefco's input safe by
// itself: its vapour pressure for a relative humidity r,
// r ps / (1 - (1 - r) ps / p) with ps the saturation pressure, has a pole
// where p = (1 - r) ps (for r = 0.5 at some 6 hPa in air of 10 C and
// 100 hPa at 60 C), but for r = 0 it is 0 in any air below its boiling
// point (ps < p), which all air that refraction accepts is: ps is at most
// some 200 hPa there, p at least minphpa.
constexpr double wavelength = 0.55;   // micrometres
constexpr double humidity = 0.0;      // relative, 0 to 1

// ERFA's apparent altitude for a geometric one at or above the horizon,
// in air whose constants of dz = A tan z + B tan^3 z are refa and refb.
double erfarefract(double alt, double refa, double refb)
{
    // eraAtioq refracts the topocentric place of a star as seen from a
    // site it is given.  At the north pole, with no polar motion and no
    // diurnal aberration, the altitude is the declination and the
    // azimuth the hour angle: the star at declination alt comes back at
    // the apparent altitude.
    eraASTROM pole{};
    pole.refa = refa;
    pole.refb = refb;
    pole.sphi = 1.0;
    pole.cphi = 0.0;
    double aob, zob, hob, dob, rob;
    eraAtioq(0.0, alt, &pole, &aob, &zob, &hob, &dob, &rob);
    return ERFA_DPI / 2 - zob;
}

// Saemundsson's refraction of a geometric altitude h in degrees, in
// radians: 1.02' cot(h + 10.3 / (h + 5.11)), for its standard air of
// 1010 hPa and 10 C.
constexpr double stdphpa = 1010.0;
constexpr double stdtc = 10.0;
double saemundsson(double h)
{
    constexpr double scale = 1.02 / 60 * ERFA_DD2R;
    return scale / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R);
}

} // namespace

double refract(double alt, double phpa, double tc)
{
    if (phpa == 0 || !(alt > endalt))
        return alt;
    double refa, refb;
    eraRefco(phpa, tc, humidity, wavelength, &refa, &refb);
    if (alt >= lowalt)
        return erfarefract(alt, refa, refb);

    // Below lowalt: Saemundsson's refraction in its standard air, with a
    // correction that runs straight from none at the horizon to what
    // makes it ERFA's at lowalt (and is none below the horizon); times the
    // ratio of ERFA's refraction at lowalt in this air to that in the
    // standard air.  Below deepalt, the formula's value at deepalt,
    // lessened in a straight line to none at endalt.
    double stda, stdb;
    eraRefco(stdphpa, stdtc, humidity, wavelength, &stda, &stdb);
    double std0 = erfarefract(lowalt, stda, stdb) - lowalt;
    double air = (erfarefract(lowalt, refa, refb) - lowalt) / std0;
    double fit = std0 / saemundsson(lowalt * ERFA_DR2D);
    double ramp = alt > 0 ? 1 + (fit - 1) * (alt / lowalt) : 1;
    double r = alt >= deepalt ? saemundsson(alt * ERFA_DR2D)
                              : saemundsson(deepalt * ERFA_DR2D) *
                                    ((alt - endalt) / (deepalt - endalt));
    return alt + air * ramp * r;
}

double horizonrefraction(double phpa, double tc)
{
    if (phpa == 0)
        return 0;
    // refract rises with the geometric altitude: halve the interval in
    // which it passes 0, from 5 degrees below the horizon to the horizon.
    double lo = -5 * rad, hi = 0;
    for (int i = 0; i < 60; i++) {
        double mid = (lo + hi) / 2;
        if (refract(mid, phpa, tc) < 0)
            lo = mid;
        else
            hi = mid;
    }
    return -(lo + hi) / 2;
}

} // namespace skyfix
