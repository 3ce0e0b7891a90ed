// The run state: the program-wide variables through which the parts of
// skyfix talk.  run puts them to their defaults and reads the clock into
// them, initopts overwrites them from the command line, and the report
// reads them.
#ifndef SKYFIX_STATE_HPP
#define SKYFIX_STATE_HPP

#include <cstdint>
#include <cstdio>

#include "defaults.hpp"

namespace skyfix {

// Where the report and the diagnostics go: standard output and standard
// error in the program, memory streams in tests.
extern std::FILE *out;
extern std::FILE *err;

extern const char *Prog;        // the program name as invoked

// The zone west of Greenwich, east negative: whole hours and the minutes
// beyond them, both with the zone's sign (5 h 30 m east is -5, -30), at
// most maxzone hours from Greenwich.
extern std::int32_t tz;
extern std::int32_t tzm;
extern const char *tzs;         // zone label printed after the time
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

// -R and -D as their readers gave them, hours and degrees, before the
// triples round them to the second: the full model takes these.
extern float rahours, decdegrees;

// The body of -b: an index of bodynames (bodies.hpp), or -1 when -R and
// -D give the object.
extern std::int32_t ibody;

// -w: the report ends with the day's rising, transit and setting.
extern bool riseset;

// The full model and the air.  epoch is the Julian epoch of the mean
// equator and equinox of -R and -D, 2000 for the ICRS (-e), or 0 when they
// are coordinates of the date for the plain model.  phpa and tc are the
// pressure (hPa) and temperature (degrees C) of the air that refracts the
// altitude (-r); pressure 0, no air, refracts nothing.
extern double epoch;
extern double phpa, tc;
extern bool air;                // -r was given, pressure 0 among them

// resetstate: puts every variable to its value before the clock and the
// options are read: the default zone, place and temperature of
// defaults.hpp, no date and time (yr and th unset), no body, and zero
// elsewhere (so no epoch and no air).  run begins with it, so that one
// process can make more than one run.
void resetstate();

} // namespace skyfix

#endif
