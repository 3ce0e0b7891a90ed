// The report: five lines on the output stream, in a fixed layout, and with
// -w one or two more for the day.
#ifndef SKYFIX_REPORT_HPP
#define SKYFIX_REPORT_HPP

#include "astro/sky.hpp"

namespace skyfix {

struct text;

// Writes the whole report from the run state: the object's place at the
// moment first (locate), with -w the day's events (events), then the
// lines.
//   Returned: 0; or the exit status 1 after error has said why, and
//             nothing of the report written: for a catalogue place or a
//             body at a moment (or with -w a day) outside the full model's
//             years, or when no finite place came out
[[nodiscard]] int report();

// praltaz: the last line's three fragments, the hour angle, altitude and
// azimuth of p, added to t, the line left open.
void praltaz(text &t, const sight &p);

// The three fragments of the last line, added to t, each rounded to the
// nearest second: hour angle in [0, 2 pi) as 0h 0m 0s to 23h 59m 59s,
// altitude in [-pi/2, pi/2] with its sign, azimuth in [0, 2 pi) as 0 to
// 359o 59' 59".
void showhourangle(text &t, double h);
void showaltitude(text &t, double alt);
void showazimuth(text &t, double az);

} // namespace skyfix

#endif
