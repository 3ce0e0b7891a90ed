// The report: five lines on the output stream, in a fixed layout.
#ifndef SKYFIX_REPORT_HPP
#define SKYFIX_REPORT_HPP

namespace skyfix {

struct text;

// Writes the whole report from the run state, computing the Julian date,
// the sidereal angle and the horizon coordinates between its lines.
//   Returned: 0; or the exit status 1 after error has said why, and
//             nothing of the report written: with an epoch, for a moment
//             outside firstjd to lastjd; and for an hour angle, altitude or
//             azimuth that is not a finite number
[[nodiscard]] int report();

// praltaz: the last line's three fragments for the object at ra, dec
// (radians) at the moment jd (Julian date, UT), added to t, the line left
// open.  With an epoch, the full model's observed place; else the plain
// model's, its altitude refracted when there is air.
//   Reads:    greensid, latitude, longitude, epoch, phpa, tc
//   Returned: 0; or the exit status 1 after error has said that one of
//             the three is not a finite number, with nothing added to t
[[nodiscard]] int praltaz(text &t, double ra, double dec, double jd);

// The three fragments of the last line, added to t, each rounded to the
// nearest second: hour angle in [0, 2 pi) as 0h 0m 0s to 23h 59m 59s,
// altitude in [-pi/2, pi/2] with its sign, azimuth in [0, 2 pi) as 0 to
// 359o 59' 59".
void showhourangle(text &t, double h);
void showaltitude(text &t, double alt);
void showazimuth(text &t, double az);

} // namespace skyfix

#endif
