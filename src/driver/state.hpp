// The run state: the program-wide variables through which the parts of
// skyfix talk.  main sets the defaults, initopts overwrites them from the
// command line, the computations and the report read them.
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

extern std::int32_t tz;         // zone, whole hours west of Greenwich
extern const char *tzs;         // zone label printed after the time
inline constexpr const char *dtzs = "(CDT)";
inline constexpr const char *mtab[13] = {
    "dummy", "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
};

// Sexagesimal triples: units, minutes and seconds, all with the sign of
// the value they hold.
extern std::int32_t th, tm, ts;              // local time of day
extern std::int32_t mo, day, yr;             // local date
extern std::int32_t ra_h, ra_m, ra_s;        // right ascension, hours
extern std::int32_t dec_d, dec_m, dec_s;     // declination, north positive
extern std::int32_t latd, latm, lats;        // latitude, north positive
extern std::int32_t lond, lonm, lons;        // longitude, west positive

extern double rad;              // radians per degree
extern double latitude;         // radians, north positive
extern double longitude;        // radians, west positive
extern double greensid;         // Greenwich sidereal angle, radians

// Puts every variable back to its value at the start of the process, so
// that one process can make more than one run.
void resetstate();

} // namespace skyfix

#endif
