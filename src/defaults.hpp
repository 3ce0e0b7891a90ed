// Defaults and bounds: what a run takes where the command line and the
// clock say nothing, and the bounds to which the options, the clock and
// the full model hold their values.  Constants alone, for every layer.
#ifndef SKYFIX_DEFAULTS_HPP
#define SKYFIX_DEFAULTS_HPP

#include <cstdint>

namespace skyfix {

// The default zone: 6 hours west, labelled "(CST)"; while the local clock
// is on daylight-saving time, 5 hours west, "(CDT)".  A zone given by -z
// is labelled with three blanks.
inline constexpr std::int32_t stdzone = 6;
inline constexpr const char *stdlabel = "(CST)";
inline constexpr std::int32_t dstzone = 5;
inline constexpr const char *dstlabel = "(CDT)";
inline constexpr const char *givenlabel = "   ";

// No zone lies more than maxzone hours from Greenwich: a day, more than
// any on Earth (14 hours east, 12 west).
inline constexpr std::int32_t maxzone = 24;

// The default place: latitude 42o 2' north, longitude 88o 16' west, as
// degrees, arcminutes and arcseconds.
inline constexpr std::int32_t deflat[3] = {42, 2, 0};
inline constexpr std::int32_t deflon[3] = {88, 16, 0};

// The temperature of the air, degrees C, when -r gives a pressure alone.
inline constexpr double deftc = 10;

// Largest year that the date may name; the options and the clock refuse
// later years.  It was set when zones of up to 2^31 hours were taken, as
// the last year whose moments, in any such zone, kept the turn count of
// the sidereal angle inside the 32-bit range.  Zones now lie within
// maxzone hours of Greenwich, and the year stays where it was: at 24:00 on
// 31 December of it, 24 hours west, the day count of the year
// (y * 365.25) and the turn count stay far inside the 32-bit range (the
// turn count some 89 million days short of 2^31); the first year to take
// the turn count past it in such a zone would be 5,865,556.
inline constexpr std::int32_t maxyear = 5'620'571;

// The years of the full model (-e, -b): from 1000 January 1, 0h UT (Julian
// calendar, as the program reckons dates before October 1582) up to the
// end of 3000, in UT.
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
// (bodyplace).  Beyond these years the precession polynomials run away
// from the long-term model (0.3" at the year 0, 0.6" at 4000) with nothing
// in ERFA to say by how much more.
inline constexpr std::int32_t firstyear = 1000;
inline constexpr std::int32_t lastyear = 3000;

// newyear: the Julian date of 0h UT on 1 January of year y (1 on), in the
// program's calendar: Julian before 1583, Gregorian from then on.  Meeus's
// rule (Astronomical Algorithms, ch. 7) with January as month 13 of the
// year before: INT(365.25 (y - 1 + 4716)) + INT(30.6001 * 14) + 1 + B -
// 1524.5, B = 2 - A + INT(A / 4) with A = INT((y - 1) / 100) (Gregorian),
// else 0.
constexpr double newyear(std::int32_t y)
{
    std::int32_t a = (y - 1) / 100;
    std::int32_t b = y > 1582 ? 2 - a + a / 4 : 0;
    std::int32_t days = (1461 * (y - 1 + 4716)) / 4 + 428 + 1 + b;
    return days - 1524.5;
}

// The moments the full model accepts, as Julian dates (UT): from firstjd
// up to, not including, lastjd.
inline constexpr double firstjd = newyear(firstyear);
inline constexpr double lastjd = newyear(lastyear + 1);

// inyears: whether the moment jd (UT) lies within the full model's years.
constexpr bool inyears(double jd)
{
    return jd >= firstjd && jd < lastjd;
}

// The Julian epochs of a catalogue's mean equator and equinox that the
// full model accepts (2000 meaning the ICRS), for the same reasons.
inline constexpr double minepoch = firstyear;
inline constexpr double maxepoch = lastyear;

// The air that refraction accepts: pressure in hPa and temperature in
// degrees C.  Pressure 0 is a vacuum, which refracts nothing.  300 hPa is
// below the air on the highest summit (Everest's, some 330 hPa) and
// 1100 hPa above any pressure recorded at the ground (1084 hPa), and -100
// to +60 C spans the coldest and hottest air ever measured there (-89 C,
// +57 C): a value outside is no air an observer stands in, more likely a
// mistake of units (inches of mercury, kilopascals, pascals, degrees
// Fahrenheit).  Inside these bounds ERFA takes the values as they are (it
// clamps only far outside) and its refraction grows steadily with the
// zenith distance.
inline constexpr double minphpa = 300.0;
inline constexpr double maxphpa = 1100.0;
inline constexpr double mintc = -100.0;
inline constexpr double maxtc = 60.0;

// A table of moments (-c, -s): at most a million moments, a year of them
// a minute apart with room to spare; a step of at most ten thousand years,
// in whole seconds, so that every moment's count of seconds stays far
// inside 64 bits.  The fractional digits of a step are read up to nine.
inline constexpr std::int32_t maxcount = 1'000'000;
inline constexpr std::int64_t maxstepdays = 3'652'500;
inline constexpr int maxstepdigits = 9;

}  // namespace skyfix

#endif
