// TT - UT: the time scale of the full model.
#ifndef SKYFIX_DELTAT_HPP
#define SKYFIX_DELTAT_HPP

namespace skyfix {

// ttut: TT - UT at a moment.
//   Given:    jd     the moment, Julian date (UT)
//   Returned: seconds
//   Notes:
//   1) From 1972 January 1, 0h, up to 2027 January 1, 0h, UT is UTC, and
//      TT - UTC is the leap seconds of ERFA's table (10 s to 37 s) plus
//      32.184 s.
//   2) Before, Delta-T of Espenak and Meeus (2006): about 1574 s in 1000,
//      120 s in 1600, -3 s in 1900, 29 s in 1950, 42.2 s at the start of
//      1972.  After, the same model from its value in 2027 on, so that it
//      joins the table's 69.184 s without a step: 86 s in 2050, 196 s in
//      2100, some 4400 s in 3000.  Beyond the table's years nobody knows
//      Delta-T closely: the models differ by a minute within a century of
//      the present, by an hour in the years 1000 and 3000.
double ttut(double jd);

} // namespace skyfix

#endif
