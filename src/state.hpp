// The run state: the program-wide variables through which the parts of
// skyfix talk.  run puts them to their defaults and reads the clock into
// them, initopts overwrites them from the command line, and the report
// reads them.
#ifndef SKYFIX_STATE_HPP
#define SKYFIX_STATE_HPP

#include <cstdint>
#include <cstdio>

namespace skyfix {

// Where the report and the diagnostics go: standard output and standard
// error in the program, memory streams in tests.
extern std::FILE *out;
extern std::FILE *err;

extern const char *Prog;        // the program name as invoked

// The zone west of Greenwich, east negative: whole hours and the minutes
// beyond them, both with the zone's sign (5 h 30 m east is -5, -30).  No
// zone lies more than maxzone hours from Greenwich: a day, more than any
// on Earth (14 hours east, 12 west).
extern std::int32_t tz;
extern std::int32_t tzm;
inline constexpr std::int32_t maxzone = 24;
extern const char *tzs;         // zone label printed after the time
inline constexpr const char *dtzs = "(CDT)";
inline constexpr const char *mtab[13] = {
    "dummy", "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
};

// Sexagesimal triples: units, minutes and seconds, all with the sign of
// the value they hold.  The local date and time of day are those of -d
// and -t; yr and th hold unset until they are given, and what the options
// leave unset is the clock's after them (setnow).
extern std::int32_t th, tm, ts;              // local time of day
extern std::int32_t mo, day, yr;             // local date
inline constexpr std::int32_t unset = -1;
extern std::int32_t ra_h, ra_m, ra_s;        // right ascension, hours
extern std::int32_t dec_d, dec_m, dec_s;     // declination, north positive
extern std::int32_t latd, latm, lats;        // latitude, north positive
extern std::int32_t lond, lonm, lons;        // longitude, west positive

extern double latitude;         // radians, north positive
extern double longitude;        // radians, west positive
extern double greensid;         // Greenwich sidereal angle, radians

// The full model and the air.  epoch is the Julian epoch of the mean
// equator and equinox of -R and -D, 2000 for the ICRS (-e), or 0 when they
// are coordinates of the date for the plain model.  phpa and tc are the
// pressure (hPa) and temperature (degrees C) of the air that refracts the
// altitude (-r); pressure 0, no air, refracts nothing.
extern double epoch;
extern double phpa, tc;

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

// resetstate: puts every variable to its value before the clock and the
// options are read: the default zone, 6 hours west "(CST)", the default
// place, 42o 2' north, 88o 16' west, a temperature of 10 degrees C, no
// date and time (yr and th unset), and zero elsewhere (so no epoch and no
// air).  run begins with
// it, so that one process can make more than one run.
void resetstate();

} // namespace skyfix

#endif
