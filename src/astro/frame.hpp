// The observer's frame of the full model at one moment: what ERFA's
// transformations from the ICRS to the observer's sky need, shared by the
// catalogue places and the bodies.
#ifndef SKYFIX_FRAME_HPP
#define SKYFIX_FRAME_HPP

#include <erfa.h>

namespace skyfix {

struct frame {
    eraASTROM astrom;     // ERFA's astrometry parameters for the observer
    double tt1, tt2;      // the moment in TT, a two-part Julian date
    double pvh[2][3];     // the Earth, heliocentric (au, au/day)
    double pvb[2][3];     // the Earth, barycentric (au, au/day)
    double rb[3][3];      // frame bias, ICRS to the mean J2000 system
    double eo;            // equation of the origins, radians: the right
                          // ascension of the true equinox from the
                          // celestial intermediate origin
};

// setframe: the frame of an observer at sea level at a moment.
//   Given:    jd         the moment, Julian date (UT), firstjd to lastjd
//             lat, lon   geodetic latitude, north positive, and
//                        longitude, west positive, radians
//   Returned: *f
void setframe(double jd, double lat, double lon, frame *f);

// turn: an angle from ERFA brought into [0, 2 pi).
double turn(double a);

} // namespace skyfix

#endif
