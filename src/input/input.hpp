// Input handling: the command line into the run state.
//
// A run that cannot go on ends through error or usage.  Both write their
// text and return the exit status of a failed run, 1, which every caller
// hands straight back up to main; nothing after them runs.
#ifndef SKYFIX_INPUT_HPP
#define SKYFIX_INPUT_HPP

#include <cstdint>

namespace skyfix {

// error: writes "Prog: error: <message>.\n" to the error stream.
// The invoked name and the text of every %s and %c come from the command
// line and may hold anything: their control bytes, C0 and C1, and bytes
// that are not UTF-8 are written escaped (\n, \e, \x01, \xc2\x9b ...), so
// the diagnostic is one line and sends the terminal no control sequence.
// fmt may use %s, %.*s, %c, %d, %ld and %%.
//   Returned: 1, the exit status
[[nodiscard]] int error(const char *fmt, ...)
    __attribute__((format(printf, 1, 2)));

// diag: the scanner's diagnostics, "Prog: <message>\n", written as error
// writes its message.
void diag(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// usage: writes the usage text to the output stream.
//   Returned: 1, the exit status
[[nodiscard]] int usage();

// initopts: reads every option of the command line into the run state.
//   Given:    argc, argv as main has them
//   Returned: 0 when the run may go on, else the exit status 1, after
//             error, usage or the scanner has said why
[[nodiscard]] int initopts(int argc, char **argv);

// setdate, setzone: the -d and -z options.  Read the text as month/day/
// year, or as a zone west of Greenwich (whole hours, H:MM, or decimal
// hours that make whole minutes, with nothing after them, at most maxzone
// hours) with the label of three blanks, into the run state; setdate warns
// of a year below 1000.
//   Returned: 0, or the exit status 1 after error has said why; the run
//             state is left as it was then
[[nodiscard]] int setdate(const char *arg);
[[nodiscard]] int setzone(const char *arg);

// setepoch: the -e option.  Reads the Julian epoch of the catalogue's mean
// equator and equinox, a plain decimal number from minepoch to maxepoch
// with a "J" in front if wished (2000, J2000, 1950, J2025.5), into epoch.
// setair: the -r option.  Reads the air, "P" or "P/T": pressure in hPa,
// a plain decimal number, 0 or from minphpa to maxphpa, and the
// temperature in degrees C, one with a sign if wished, from mintc to
// maxtc, into phpa and tc (which keeps its default when no T is given).
// Its message names the units and the ranges.
//   Returned: 0, or the exit status 1 after error has said why; the run
//             state is left as it was then
[[nodiscard]] int setepoch(const char *arg);
[[nodiscard]] int setair(const char *arg);

// setbody: the -b option.  Reads the name of a body, one of bodynames in
// any case, into ibody.
//   Returned: 0, or the exit status 1 after error has said why
[[nodiscard]] int setbody(const char *arg);

// optletters, flagletters: the letters of the options that take an
// argument, and of those that take none, each as one string; made from
// initopts' table of the options, the one list of them.
extern const char *const optletters;
extern const char *const flagletters;

// scanopt: the option scanner.  Finds the next option of the command
// line, starting at letter *pos of word *ind (0: at a new word), and steps
// past it; the options are those of optletters and flagletters.  An
// option without argument may share its word with those after it.  "--"
// ends the options; no word may follow it, and no operand ("-" alone among
// them) nor long option is taken anywhere.
//   Given:    *ind, *pos: 1, 0 at the start, then as the last call left them
//   Returned: the option letter with its argument text in *arg; '?' after
//             writing why to the error stream (an unknown option, a missing
//             argument, or a word that is no option, named); -1 at the end
//             of the options
int scanopt(int argc, char **argv, int *ind, int *pos, const char **arg);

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

} // namespace skyfix

#endif
