// The full model of the real sky: ERFA's chain from a catalogue's mean
// place to the observed place, and its refraction.
//
// The arithmetic here is ERFA's, in plain double with the system's libm;
// the extended format of the program's own model plays no part.
#include "astro/observed.hpp"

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

// An angle from ERFA into [0, 2 pi): eraAnp gives 2 pi itself for a small
// negative angle, and keeps the sign of a zero.
double turn(double a)
{
    double w = eraAnp(a);
    return w < ERFA_D2PI ? w + 0.0 : 0.0;
}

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

int observed(double ra, double dec, double epoch, double jd, double lat,
             double lon, double phpa, double tc, double *ha, double *alt,
             double *az)
{
    if (!(jd >= firstjd && jd < lastjd))
        return 1;
    if (!(epoch >= minepoch && epoch <= maxepoch))
        return 2;

    // A mean place of another epoch back to the ICRS: the transpose of
    // the bias-precession matrix that takes the ICRS to that epoch's mean
    // equator and equinox.
    double rc = ra, dc = dec;
    if (epoch != icrsepoch) {
        double e1, e2, rbp[3][3], p[3], q[3];
        eraEpj2jd(epoch, &e1, &e2);
        eraPmat06(e1, e2, rbp);
        eraS2c(ra, dec, p);
        eraTrxp(rbp, p, q);
        eraC2s(q, &rc, &dc);
    }

    // The moment in TT, for the ephemeris and precession-nutation; in
    // UT1, taken as UTC, for the Earth's rotation.  ERFA's "dubious year"
    // (before 1960, or past its leap-second table) is a warning: TT then
    // lacks the true Delta-T, which moves the place by under 0.01" here.
    double tai1, tai2, tt1, tt2;
    if (eraUtctai(jd, 0.0, &tai1, &tai2) < 0 ||
        eraTaitt(tai1, tai2, &tt1, &tt2) != 0)
        return 1;

    // The Earth's place and velocity; eraEpv00's warning outside
    // 1900-2100 is answered by the range of dates above.
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);

    // Bias-precession-nutation with the short nutation series, and from it
    // the celestial intermediate pole and origin.
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    double rbpn[3][3], x, y;
    eraNut00b(tt1, tt2, &dpsi, &deps);
    eraPn06(tt1, tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
    eraBpn2xy(rbpn, &x, &y);
    double s = eraS06(tt1, tt2, x, y);
    double theta = eraEra00(jd, 0.0);

    // The site at sea level, east longitude positive, no polar motion and
    // no refraction: refract below applies that to the altitude alone.
    eraASTROM astrom;
    eraApco(tt1, tt2, pvb, pvh[0], x, y, s, theta, -lon, lat, 0.0, 0.0,
            0.0, 0.0, 0.0, 0.0, &astrom);
    double ri, di, aob, zob, hob, dob, rob;
    eraAtciqz(rc, dc, &astrom, &ri, &di);
    eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);

    *ha = turn(hob);
    *alt = refract(ERFA_DPI / 2 - zob, phpa, tc);
    *az = turn(aob);
    return 0;
}

} // namespace skyfix
