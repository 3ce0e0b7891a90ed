// One whole run, and its clock step.
#ifndef SKYFIX_RUN_HPP
#define SKYFIX_RUN_HPP

#include <ctime>

namespace skyfix {

// run: makes one whole calculation from the command line, writing the
// report to out and diagnostics to err.
//   Returned: the exit status: 0 after a complete report, else 1
int run(int argc, char **argv);

// setclock: the clock step, before the options; takes the daylight-saving
// zone when the local clock is on daylight-saving time.
//   Given:    t, the local broken-down time of now, or nullptr when the
//             clock could not be read
//   Returned: 0, or the exit status 1 after an error: no clock, or one
//             outside the years 1 to maxyear
int setclock(const std::tm *t);

// readclock: the clock's instant now, and its local broken-down time.
//   Given:    clock, the calendar clock, called as std::time is
//   Returned: *now, the instant
//             the local time (localtime's static value), or nullptr when
//             the clock failed or its time has no local form
const std::tm *readclock(std::time_t (*clock)(std::time_t *),
                         std::time_t *now);

// setnow: after the options, the date or time of day that they left
// unset: that of the instant now in the zone in force (tz, tzm), given or
// the default.
//   Given:    now, the clock's instant
//   Returned: 0, or the exit status 1 after an error when the date taken
//             from there lies outside the years 1 to maxyear
//   Notes:    a -z zone and the clock's instant make the same moment
//             whatever the machine's own time zone; in the default zone,
//             on a clock kept in it, the date and time are the clock's.
int setnow(std::time_t now);

} // namespace skyfix

#endif
