// skyfix's own models, seen from the accuracy tool: one observation in, the
// hour angle, altitude and azimuth that the program computes out.
#ifndef SKYFIX_ACCURACY_MODEL_HPP
#define SKYFIX_ACCURACY_MODEL_HPP

#include <cstdint>

namespace accuracy {

// A sexagesimal value as the program holds it: units, minutes, seconds,
// all carrying the value's sign.
struct triple {
    std::int32_t u, m, s;
};

// What a user types, already rounded to whole seconds the way the
// program's readers round it.
struct request {
    std::int32_t mo, day, yr;   // local civil date
    triple time;                // local time of day
    std::int32_t tz;            // hours west of Greenwich
    triple lat;                 // north positive
    triple lon;                 // west positive
    triple ra;                  // hours
    triple dec;                 // degrees
    float rahours, decdegrees;  // the same as read, before the rounding
};

struct view {
    double jd;                  // Julian date (UT) as the program prints it
    double ha, alt, az;         // radians
    double ra, dec;             // radians: a body's place of line 4
                                // (skyfix_body_view only)
};

// Rounds a value in hours or degrees to a triple exactly as the program's
// option readers do (through a single-precision value).
triple to_triple(double value);

// Runs skyfix's plain computation: Julian date, sidereal angle, horizon
// coordinates.
view skyfix_view(const request &rq);

// Runs skyfix's full model as -e EPOCH runs it: the same Julian date and
// the same radians of the place, the object as read (rahours, decdegrees,
// not rounded to the second) taken as a mean place of epoch (2000: the
// ICRS), no air.
//   Returned: 0 when *v is written, else 1 (a moment outside the years)
int skyfix_full_view(const request &rq, double epoch, view *v);

// Runs skyfix's full model as -b NAME runs it: the same Julian date and
// radians of the place, the body numbered as the program lists its names
// (0 the Sun, 1 the Moon, 2 Mercury, ... 8 Neptune), no air.  The request's
// ra and dec are not used.
//   Returned: 0 when *v is written, else 1 (a moment outside the years)
int skyfix_body_view(const request &rq, int body, view *v);

} // namespace accuracy

#endif
