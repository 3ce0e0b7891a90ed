// Rounding to the second: every sexagesimal value that skyfix stores or
// shows is held to the nearest second of its unit by adding half a second
// and truncating, the triples of the options and the fields of the report
// alike.
#ifndef SKYFIX_ROUNDING_HPP
#define SKYFIX_ROUNDING_HPP

#include <cstdint>

#include "extended.hpp"

namespace skyfix {

// Half a second of an hour or a degree: the double nearest 1 / 7200.
inline constexpr double halfsecond = 0.0001388888888888889;

// split: a value of hours or degrees, not negative and already raised by
// half a second, into whole units, minutes and seconds, each truncated.
//   Given:    v, exact in the extended format (a float or a double)
//   Notes:    In the extended format m / 60 can come out a little large,
//             which makes 15, 30 or 45 seconds 14, 29 or 44 for some
//             values: those whose fraction is k/16 of a unit, k not a
//             multiple of 4.
inline void split(xf v, std::int32_t *u, std::int32_t *m, std::int32_t *s)
{
    *u = i32(v);
    *m = i32((v - *u) * 60);
    *s = i32(((v - *u) - xf(*m) / 60) * 3600);
}

} // namespace skyfix

#endif
