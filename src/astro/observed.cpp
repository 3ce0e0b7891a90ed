// The full model of the real sky: the observer's frame, ERFA's chain from a
// catalogue's mean place to the observer's sky, and refraction.
//
// The arithmetic here is ERFA's, in plain double with the system's libm;
// the extended format of the program's own model plays no part.
#include "astro/observed.hpp"
#include "astro/frame.hpp"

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

constexpr double icrsepoch = 2000.0;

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

void starplace(double ra, double dec, double epoch, frame &f, sight *p)
{
    // A mean place of another epoch back to the ICRS: the transpose of
    // the bias-precession matrix that takes the ICRS to that epoch's mean
    // equator and equinox.
    double rc = ra, dc = dec;
    if (epoch != icrsepoch) {
        double e1, e2, rbp[3][3], u[3], v[3];
        eraEpj2jd(epoch, &e1, &e2);
        eraPmat06(e1, e2, rbp);
        eraS2c(ra, dec, u);
        eraTrxp(rbp, u, v);
        eraC2s(v, &rc, &dc);
    }

    double ri, di, aob, zob, hob, dob, rob;
    eraAtciqz(rc, dc, &f.astrom, &ri, &di);
    eraAtioq(ri, di, &f.astrom, &aob, &zob, &hob, &dob, &rob);
    p->ha = turn(hob);
    p->alt = ERFA_DPI / 2 - zob;
    p->az = turn(aob);
}

} // namespace skyfix
