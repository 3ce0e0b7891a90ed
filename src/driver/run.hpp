// One whole run, and its clock step.
#ifndef SKYFIX_RUN_HPP
#define SKYFIX_RUN_HPP

#include <ctime>

namespace skyfix {

// run: makes one whole calculation from the command line, writing the
// report to out and diagnostics to err.
//   Returned: the exit status: 0 after a complete report, else 1
int run(int argc, char **argv);

// setclock: the clock step; takes the local date and time and, when the
// clock is on daylight-saving time, the daylight-saving zone.
//   Given:    t, the local broken-down time, or nullptr when the clock
//             could not be read
//   Returned: 0, or the exit status 1 after an error
int setclock(const std::tm *t);

// readclock: the local broken-down time of now.
//   Given:    clock, the calendar clock, called as std::time is
//   Returned: the local time (localtime's static value), or nullptr when
//             the clock failed or its time has no local form
const std::tm *readclock(std::time_t (*clock)(std::time_t *));

} // namespace skyfix

#endif
