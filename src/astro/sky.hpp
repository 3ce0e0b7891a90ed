// Where an object stands at a moment: the one place where an object, a
// moment and a site become the figures the report shows, apart from how
// it shows them.
#ifndef SKYFIX_SKY_HPP
#define SKYFIX_SKY_HPP

#include "bodies.hpp"

namespace skyfix {

// What an object's coordinates are.
enum class kind {
    date,       // right ascension and declination of the date: the plain model
    catalogue,  // a catalogue's mean place: the full model
    body,       // a body of the solar system: the full model
};

// An object: its kind and what that kind needs.
struct object {
    kind k = kind::date;
    double ra = 0, dec = 0;  // radians (date, catalogue)
    double epoch = 0;        // Julian epoch of the mean equator and
                             // equinox of ra and dec; 2000 is the ICRS
                             // (catalogue)
    body b = body::sun;      // (body)
};

// Where the observer stands: at sea level, in air or none.
struct site {
    double lat = 0, lon = 0;  // radians, north and west positive
    double phpa = 0, tc = 10; // pressure (hPa) and temperature (degrees C)
                              // of the air; pressure 0, none
};

// Where the object stands for the observer at one moment.
struct sight {
    double ra = 0, dec = 0;  // right ascension and declination, radians:
                             // for a body its topocentric apparent place
                             // (true equator and equinox of the date);
                             // else the object's own
    double ha = 0;           // hour angle, [0, 2 pi), westward
    double alt = 0;          // altitude, [-pi/2, pi/2]; refracted in air
    double az = 0;           // azimuth, [0, 2 pi), north through east
    double sd = 0;           // the Sun's and the Moon's semidiameter seen
                             // from the site, radians; else 0
};

// The status of locate.
enum class where {
    ok,
    years,      // the moment lies outside the full model's years
    failed,     // the full model's series failed
    nonumber,   // a figure of the place is not a finite number
};

// locate: where an object stands, seen from a site at a moment.
//   Given:    o     the object
//             jd    the moment, Julian date (UT); for the full model
//                   (catalogue places and bodies) from firstjd up to,
//                   not including, lastjd
//             s     the site
//   Returned: *p    the object's place; written when ok or nonumber
//             status ok; years when the full model is asked for a moment
//             outside its years; failed when its series fail (they do
//             not, for its years); nonumber when a figure is not finite
//   Notes:
//   1) Coordinates of the date go through the plain model: the linear
//      mean sidereal angle and the spherical triangle, in the extended
//      format; the report's figures for -R and -D come from here alone.
//   2) Catalogue places and bodies go through the full model (observed.hpp).
//   3) In air the altitude is refracted (refract, observed.hpp); the hour
//      angle and the azimuth are not.
where locate(const object &o, double jd, const site &s, sight *p);

} // namespace skyfix

#endif
