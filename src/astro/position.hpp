// What an object's place is for an observer at one moment: the figures
// that the report shows, before it rounds them.
#ifndef SKYFIX_POSITION_HPP
#define SKYFIX_POSITION_HPP

namespace skyfix {

struct position {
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

} // namespace skyfix

#endif
