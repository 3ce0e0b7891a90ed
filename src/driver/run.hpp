// One whole run, and its reading of the clock.
#ifndef SKYFIX_RUN_HPP
#define SKYFIX_RUN_HPP

#include <ctime>

#include "input/input.hpp"

namespace skyfix {

// run: makes one whole calculation from the command line, writing the
// report (or with -l the names of -b) to io.out and diagnostics to io.err.
//   Given:    io.prog, the name shown when argv has none
//   Returned: the exit status: 0 after a complete report or list, else 1
int run(int argc, char **argv, streams io);

// readclock: the clock's instant now, and its local broken-down time.
//   Given:    clock, the calendar clock, called as std::time is
//   Returned: *now, the instant
//             the local time (localtime's static value), or nullptr when
//             the clock failed or its time has no local form
const std::tm *readclock(std::time_t (*clock)(std::time_t *), std::time_t *now);

}  // namespace skyfix

#endif
