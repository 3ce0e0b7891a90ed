// The lines of a file answered in their order: one at a time, or, for a
// long file, by helper processes, one a core.
#ifndef SKYFIX_SPREAD_HPP
#define SKYFIX_SPREAD_HPP

#include "input/input.hpp"
#include "input/lines.hpp"

namespace skyfix {

// How long a run answers the lines itself (seconds) before it starts
// helpers for the rest: a helper costs about a millisecond to start.
inline constexpr double spreadafter = 0.02;

// How long the rest of a regular file must be foretold to take this
// process alone (seconds), at the pace of its lines so far, for it to
// start the helpers sooner than after: starting them all costs some
// tens of milliseconds on a busy machine.
inline constexpr double spreadleft = 0.04;

// What answers one line: the caller's own, handed through as it is.
struct linework;

// A line's answer, written on io: the line as nextline found it, its
// number and its text (NUL-terminated, its own to overwrite).  Returns 0,
// or 1 when the line failed, after its diagnostic.
using lineanswer = int (*)(linework *w, const streams &io, linestat ls,
                           long number, char *text);

// How the lines of a file ended.
enum class linesend {
    answered,  // every line answered
    failed,    // every line taken, and one or more failed
    ended,     // the file could not be read or the answers written: said
};

// answerlines: every line of a file answered, in order, on io.
//   Given:    lr      the file, no line read yet
//             io      the run's streams
//             file    its name, for the diagnostic of a failed read
//             answer  what answers each line, with w
//             after   how long this process answers the lines alone
//   Returned: how the lines ended
//   Notes:
//   1) A line's answer depends on its text and on the command line alone,
//      never on the lines before it.  So when the answers go to no
//      terminal and the file's lines take longer than after to answer,
//      or a regular file's rest is foretold to take longer than
//      spreadleft, the jobs of lines (joblines, or jobbytes of text)
//      still to come are answered by helper processes, copies of this
//      one, one for each core the run may use but one (up to eight).
//      This process reads the file and hands out the jobs in turn; each
//      helper keeps the answers of its job, its output and its
//      diagnostics in the order written, until its turn comes to write
//      them on io.out and io.err, so that they keep the file's order.
//   2) The bytes written are the same either way.  A terminal, on either
//      side, is served a line at a time, as it types and reads.
linesend answerlines(linereader *lr, const streams &io, const char *file,
                     lineanswer answer, linework *w,
                     double after = spreadafter);

}  // namespace skyfix

#endif
