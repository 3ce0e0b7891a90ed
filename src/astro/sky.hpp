// Where an object stands at a moment: the one place where an object, a
// moment and a site become the figures the report shows, apart from how
// it shows them.
#ifndef SKYFIX_SKY_HPP
#define SKYFIX_SKY_HPP

#include "astro/position.hpp"
#include "bodies.hpp"
#include "defaults.hpp"

namespace skyfix {

// What an object's coordinates are.
enum class kind {
    date,       // right ascension and declination of the date: the plain model
    catalogue,  // a catalogue's mean place: the full model
    body,       // a body of the solar system: the full model
    star,       // a star or Messier object of the catalogue: the full model
};

// An object: its kind and what that kind needs.
struct object {
    kind k = kind::date;
    double ra = 0, dec = 0;  // radians (date, catalogue)
    double epoch = 0;        // Julian epoch of the mean equator and
                             // equinox of ra and dec; 2000 is the ICRS
                             // (catalogue)
    body b = body::sun;      // (body)
    int star = 0;            // an index of catobjects (star)
};

// is: whether the object is the body b.
constexpr bool is(const object &o, body b)
{
    return o.k == kind::body && o.b == b;
}

// Where the observer stands: at sea level, in air or none.
struct site {
    double lat = 0, lon = 0;  // radians, north and west positive
    bool air = false;         // the air was given (-r), pressure 0 among it
    double phpa = 0;          // pressure (hPa) of the air; 0, none
    double tc = deftc;        // temperature (degrees C) of the air
};

// What became of a computation.
enum class outcome {
    ok,
    years,     // the moment lies outside the full model's years
    failed,    // the full model's series failed
    nonumber,  // a figure of the place is not a finite number
};

// locate: where an object stands, seen from a site at a moment.
//   Given:    o     the object
//             jd    the moment, Julian date (UT); for the full model
//                   (catalogue places and bodies) inside its years
//                   (inyears)
//             s     the site
//   Returned: *p    the object's place; written when ok or nonumber
//             ok; years when the full model is asked for a moment
//             outside its years; failed when its series fail (they do
//             not, for its years); nonumber when a figure is not finite
//   Notes:
//   1) Coordinates of the date go through the plain model: the linear
//      mean sidereal angle and the spherical triangle, in the extended
//      format; the report's figures for -R and -D come from here alone.
//   2) Catalogue places, bodies and the catalogue's stars go through the
//      full model (frame.hpp, bodyplace.hpp, catalogue.hpp).  A star's
//      right ascension and declination are its apparent place of the
//      date, seen from the site, as a body's are.
//   3) In air the altitude is refracted (refract.hpp); the hour angle and
//      the azimuth are not.
//   4) With kept, a frame of the full model computed for a moment and a
//      site is kept there, and taken again, bit for bit, by the next call
//      at the same moment and site: many objects at one instant cost one
//      frame.
struct recall;
outcome locate(const object &o, double jd, const site &s, position *p,
               recall *kept = nullptr);

// follow, unfollow: the moments of a table, for locate through kept.
// follow is called with the table's first moment: when its moments lie
// close together (a step of at most half an hour, 16 moments or more)
// and the object is the full model's, their frames then come from a
// course (frame.hpp) that computes the slow parts every two hours, until
// unfollow.
//   Given:    o      the object
//             jd     the first moment, Julian date (UT)
//             step   the step between moments, days
//             count  the number of moments
//   Returned: *kept
//   Notes:    A place through the course differs from one through a frame
//             of its own moment by the rounding of the series' time
//             alone: under 2e-5" in 1000 to 3000 (tests/course_test.cpp).
//             A table's unrounded figures may then differ from a single
//             run's in their last digits; the rounded ones only at the
//             rarest ties.
void follow(const object &o, double jd, double step, long count, recall *kept);
void unfollow(recall *kept);

// place: locate's work, with the full model's frame interpolated from a
// span of the search for rising and setting when one is given.
//   Given:    sp    a span whose ends hold the moment (frame.hpp), or
//                   nullptr for a frame of the moment's own
//   Notes:    With a span, the full model takes the moments of the span
//             even where they lie outside its years: the search looks up
//             to two hours beyond a day that begins within them.
struct span;
outcome place(const object &o, double jd, const site &s, const span *sp,
              position *p);

}  // namespace skyfix

#endif
