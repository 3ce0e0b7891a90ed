// Input handling: the command line and the clock into a request.
//
// A run that cannot go on ends through error or usage.  Both write their
// text and return the exit status of a failed run, 1, which every caller
// hands straight back up to main; nothing after them runs.
#ifndef SKYFIX_INPUT_HPP
#define SKYFIX_INPUT_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "input/request.hpp"

namespace skyfix {

// Where a run writes: the report and the usage text (out), the
// diagnostics (err, or nullptr for none), and the name it was invoked by,
// which they show.  Standard output and standard error in the program,
// memory in tests.  While answers go out as rows of data (-f csv, json),
// failed is called with the text of each message that error writes, so
// that the request's row says it too; rows is what it needs.
// For a request read from a file (-i), line is the number of its line:
// the diagnostics name it, and the usage text is left out.
struct streams {
    std::FILE *out;
    std::FILE *err;
    const char *prog;
    void (*failed)(const streams &io, const char *msg,
                   std::size_t len) = nullptr;
    const void *rows = nullptr;
    long line = 0;
};

// error: writes "<prog>: error: <message>.\n" to the error stream; for a
// line of a file, "<prog>: error: line <N>: <message>.\n".
// The invoked name and the text of every %s and %c come from the command
// line and may hold anything: their control bytes, C0 and C1, and bytes
// that are not UTF-8 are written escaped (\n, \e, \x01, \xc2\x9b ...), so
// the diagnostic is one line and sends the terminal no control sequence.
// fmt may use %s, %.*s, %c, %d, %ld (with the flags - and 0 and a width)
// and %%.
//   Returned: 1, the exit status
[[nodiscard]] int error(const streams &io, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

// diag: the scanner's diagnostics, "<prog>: <message>\n" (for a line of
// a file "<prog>: line <N>: <message>\n"), written as error writes its
// message.
void diag(const streams &io, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

// usage: writes the usage text to the output stream; nothing for a line
// of a file, whose diagnostic says enough.
//   Returned: 1, the exit status
[[nodiscard]] int usage(const streams &io);

// stopped: what initopts returns after -h, --help or --version have
// printed what they ask; the run ends there with status 0.
inline constexpr int stopped = -1;

// help: writes the usage text to the output stream, as -h and --help
// ask.
//   Returned: stopped
[[nodiscard]] int help(const streams &io);

// showversion: writes the name and the version, "skyfix 2.0", and a newline
// to the output stream, as --version asks.
//   Returned: stopped
[[nodiscard]] int showversion(const streams &io);

// initopts: reads every option of the command line into a request.
//   Given:    argc, argv as main has them; *r with the defaults and the
//             clock step's zone (setclock)
//   Returned: 0 when the run may go on; stopped after -h, --help or
//             --version; else the exit status 1, after error, usage or
//             the scanner has said why (a missing -R or -D is named on
//             the error stream before the usage text)
[[nodiscard]] int initopts(int argc, char **argv, const streams &io,
                           request *r);

// readopt: one option that the scanner found, read into a request as
// initopts reads each: refused when it was seen before, or when one seen
// before cannot go with it (-b and -R, -D or -e; -l and any other), else
// handed to its reader; and marked seen.
//   Given:    c, arg   as scanopt returned them ('h' and versionword
//                      excepted)
//             seen     the options read before, by letter: 256 flags
//   Returned: 0, or the exit status 1 after the diagnostic
[[nodiscard]] int readopt(int c, const char *arg, const streams &io, request *r,
                          bool *seen);

// closeopts: initopts' checks of the options read whole: -c and -s go
// together (but with -i, whose lines may give the other), and -R and -D
// are both given unless -b, -l or -i is.
//   Given:    seen     every option read, by letter
//   Returned: 0, or the exit status 1 after the diagnostic (for a missing
//             -R or -D, the usage text follows it)
[[nodiscard]] int closeopts(const bool *seen, const streams &io);

// The readers of the options that have one of their own; each reads the
// whole text into *r.
//   setdate   -d: month/day/year, nothing after the year, a day that its
//             month has in the calendar of julian (Julian up to September
//             1582, Gregorian from October 1582); warns of a year below
//             1000
//   setzone   -z: a zone west of Greenwich (whole hours, H:MM, or decimal
//             hours that make a whole quarter hour, with nothing after
//             them, at most maxzone hours), labelled with three blanks;
//             or, for a text that begins with a letter, a zone's name
//             that zonecheck takes, kept in r->zone
//   setepoch  -e: the Julian epoch of the catalogue's mean equator and
//             equinox, a plain decimal number from minepoch to maxepoch
//             with a "J" in front if wished (2000, J2000, 1950, J2025.5)
//   setair    -r: the air, "P" or "P/T": pressure in hPa, a plain decimal
//             number, 0 or from minphpa to maxphpa, and the temperature in
//             degrees C, one with a sign if wished, from mintc to maxtc
//             (the default stays when no T is given); its message names
//             the units and the ranges
//   setbody   -b: the name of a body, one of bodynames in any case, or
//             else of a star or Messier object of the catalogue, as
//             findname takes it; a name that is neither is refused with
//             the names nearest to it (closeness, nearest), or without
//             any near, with the bodies' list
//   Returned: 0, or the exit status 1 after error has said why; *r is
//             left as it was then
[[nodiscard]] int setdate(const char *arg, const streams &io, request *r);
[[nodiscard]] int setzone(const char *arg, const streams &io, request *r);
[[nodiscard]] int setepoch(const char *arg, const streams &io, request *r);
[[nodiscard]] int setair(const char *arg, const streams &io, request *r);
[[nodiscard]] int setbody(const char *arg, const streams &io, request *r);

// optletters, flagletters: the letters of the options that take an
// argument, and of those that take none, each as one string; made from
// initopts' table of the options, the one list of them.
extern const char *const optletters;
extern const char *const flagletters;

// letterkind: what a byte is as an option's letter: none's, a flag's (one
// of flagletters) or that of an option with an argument (optletters).
enum class letterkind : unsigned char { none, flag, argument };
letterkind kindof(unsigned char c);

// scanopt: the option scanner.  Finds the next option of the command
// line, starting at letter *pos of word *ind (0: at a new word), and steps
// past it; the options are those of optletters and flagletters.  An
// option without argument may share its word with those after it.  "--"
// ends the options; no word may follow it, and no operand ("-" alone among
// them) nor long option is taken anywhere.
//   Given:    *ind, *pos: 1, 0 at the start, then as the last call left them
//   Returned: the option letter with its argument text in *arg ('h' for
//             --help, versionword for --version); '?' after
//             writing why to the error stream (an unknown option, a missing
//             argument, or a word that is no option, named); -1 at the end
//             of the options
inline constexpr int versionword = 256;
int scanopt(int argc, char **argv, const streams &io, int *ind, int *pos,
            const char **arg);

// hms_str2float, dms_str2float: read one text in sexagesimal notation,
// hours (12h30m15s) or signed degrees (-42o2'30"), into *v.
//   Returned: 0 when the text is accepted, -1 when it is refused
int hms_str2float(const char *s, float *v);
int dms_str2float(const char *s, float *v);

// float_to_3_longs: splits v into units, minutes and seconds rounded to
// the nearest second, all with the sign of v.
//   Given:    v, magnitude at most 360; u, m, s: three distinct targets
void float_to_3_longs(float v, std::int32_t *u, std::int32_t *m,
                      std::int32_t *s);

// setclock: the clock step, before the options; takes the daylight-saving
// zone when the local clock is on daylight-saving time.
//   Given:    t, the local broken-down time of now, or nullptr when the
//             clock could not be read
//   Returned: 0, or the exit status 1 after an error: no clock, or one
//             outside the years 1 to maxyear
int setclock(const std::tm *t, const streams &io, request *r);

// setnow: after the options, the date or time of day that they left
// unset: that of the instant now in the zone in force (tz, tzm), given or
// the default.
//   Given:    now, the clock's instant
//   Returned: 0, or the exit status 1 after an error when the date taken
//             from there lies outside the years 1 to maxyear
//   Notes:    a -z zone and the clock's instant make the same moment
//             whatever the machine's own time zone; in the default zone,
//             on a clock kept in it, the date and time are the clock's.
int setnow(std::time_t now, const streams &io, request *r);

// setoffset: for a zone by name, after setnow, the offset and the
// abbreviation in force at the request's local date and time: tz, tzm,
// tzs and abbr.  A time that the clocks showed twice is taken at its first
// occurrence.  Nothing for a zone of hours, nor when setnow took the
// date and the time from the clock: it keeps the offset of now.
//   Returned: 0, or the exit status 1 after an error: a local time that
//             the clocks skipped, or a zone the C library could not read
[[nodiscard]] int setoffset(const streams &io, request *r);

// dayclock: a zone's clock over one civil day, from its start: it shows
// at0 seconds past the date's midnight at the start, and runs with the
// instants but at change seconds after the start, where it is set on by
// jump seconds (back for a negative jump).  A day holds at most one
// change: the database keeps every offset for longer than four days.
// For a zone of hours at0 and jump are 0 and change lies past every day.
struct dayclock {
    std::int64_t at0 = 0;
    std::int64_t change = INT64_MAX;
    std::int64_t jump = 0;
};

// civilday: for a zone by name, the civil day of the request's date in
// the zone, from its first instant to the first of the next day (23 or
// 25 h on the days the clocks change, as zoneday says).
//   Returned: true with *jd0 its start (Julian date, UT), *len its length
//             in days and *c its clock; false when the zone could not be
//             read
bool civilday(const request &r, double *jd0, double *len, dayclock *c);

// stepmoment: the moment k of a table (-c, -s): the request's moment
// moved on by k steps, with its date, time and zone's offset as a run
// given them with -d and -t would have them.
//   Given:    first  a whole request (after setnow and setoffset), its
//                    step in seconds
//             k      the moment's place in the table, 0 for the first
//   Returned: *m, first with the moment's date and time (not finished);
//             0, or the exit status 1 after error has said why: a date
//             past the calendar's years, a local time that the clocks
//             skipped, or a zone that could not be read
//   Notes:    1) In a zone of hours the local clock moves with the
//                instants.  In a zone by name a step of whole days keeps
//                the local time of day from date to date, whatever the
//                offset; another step moves the instant, shown on the
//                zone's clock as it then reads.
//             2) The first moment is the request's own, 24:00:00 too;
//                the later ones show 00:00:00 of the next day for it.
[[nodiscard]] int stepmoment(const request &first, std::int64_t k,
                             const streams &io, request *m);

// The moment and the site of a request that finish reckoned, and what it
// made of them, kept by a caller finishing one request after another:
// the same moment and site again are not reckoned anew.
struct reckoned {
    // The moment and the site as a request gives them.
    struct given {
        std::int32_t yr = 0, mo = 0, day = 0;
        triple time;
        std::int32_t tz = 0, tzm = 0, tzs = 0;
        triple lat, lon;
        bool operator==(const given &) const = default;
    };
    bool held = false;  // the rest is set
    given g;
    double jd = 0;              // the Julian date (UT)
    double latr = 0, lonr = 0;  // the site in radians
};

// finish: what follows from a whole request: the object to compute
// (target), the site in radians, and the moment's Julian date.
//   Given:    last, or nullptr: the moment and site reckoned before, taken
//             when the request has the same; set to the request's
void finish(request *r, reckoned *last = nullptr);

}  // namespace skyfix

#endif
