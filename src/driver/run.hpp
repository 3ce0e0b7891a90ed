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

// moments: the answers of a request's moments, each written as it is
// made: one without -c, else the table's; a moment that fails is said,
// and the table goes on.
//   Given:    io     for rows of data (-f csv, json), streams of
//                    tablerows, the header written
//             r      a whole request (after setnow and setoffset)
//             held   as compute takes it, or nullptr
//             o      as respond takes it, or nullptr
//   Returned: 0 when every moment was answered, else 1
//   Notes:    The moments of a table close together share the slow parts
//             of their frames (follow, in held or a recall of its own).
struct recall;
struct opening;
int moments(const streams &io, const request &r, recall *held,
            opening *o = nullptr);

// batch: the requests of a file, one a line (-i), each answered in turn
// on io.out, in the file's order (answerlines: a long file by helper
// processes).  A line's words are split as a shell
// splits them (splitwords); its options join the command line's, and
// replace the same options of it; the request is then read as a command
// line of those words.  A line that fails has one diagnostic on io.err
// that names its number, and the lines after it are answered.
//   Given:    argc, argv  the command line, read whole by initopts
//             base        the request as the clock step left it, before
//                         the options
//             now         the clock's instant, the same for every line
//             given       the command line's request: its -i file ("-"
//                         for standard input) and its form of output
//   Returned: the exit status: 0 when every line was answered, 1 when
//             one failed, or the file or a report could not be read or
//             written (which ends the run)
int batch(int argc, char **argv, const streams &io, const request &base,
          std::time_t now, const request &given);

// readclock: the clock's instant now, and its local broken-down time.
//   Given:    clock, the calendar clock, called as std::time is
//   Returned: *now, the instant
//             the local time (localtime's static value), or nullptr when
//             the clock failed or its time has no local form
const std::tm *readclock(std::time_t (*clock)(std::time_t *), std::time_t *now);

}  // namespace skyfix

#endif
