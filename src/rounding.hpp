// Rounding to the second: every sexagesimal value that skyfix stores or
// shows is held to the nearest second of its unit by adding half a second
// and truncating, the triples of the options and the fields of the report
// alike.
#ifndef SKYFIX_ROUNDING_HPP
#define SKYFIX_ROUNDING_HPP

namespace skyfix {

// Half a second of an hour or a degree: the double nearest 1 / 7200.
inline constexpr double halfsecond = 0.0001388888888888889;

} // namespace skyfix

#endif
