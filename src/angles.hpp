// Angles and time: pi, the factors between radians, degrees and hours,
// each the double nearest its exact value, and the seconds of a day.  Every
// conversion of the program's own model goes through these.
#ifndef SKYFIX_ANGLES_HPP
#define SKYFIX_ANGLES_HPP

namespace skyfix {

inline constexpr double pi = 3.141592653589793;
inline constexpr double twopi = 6.283185307179586;
inline constexpr double halfpi = 1.5707963267948966;
inline constexpr double rad = 0.017453292519943295;            // pi / 180
inline constexpr double degreesperradian = 57.29577951308232;  // 180 / pi
inline constexpr double hoursperradian = 3.819718634205488;    // 12 / pi

inline constexpr double secondsperday = 86400;

} // namespace skyfix

#endif
