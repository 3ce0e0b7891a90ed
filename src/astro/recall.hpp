// The full model's frame of one moment and site, kept by a caller of
// locate for the next object at the same moment and site, and the course
// of a table's moments.  The caller holds it and passes it on; only
// src/astro/ looks inside.
#ifndef SKYFIX_RECALL_HPP
#define SKYFIX_RECALL_HPP

#include "astro/frame.hpp"

namespace skyfix {

struct recall {
    bool held = false;                // f is the frame of jd, lat and lon
    double jd = 0, lat = 0, lon = 0;  // the moment (UT) and the site
    frame f = {};
    int made = 0;  // the frames computed through it

    // A table's course (follow), while its moments are answered: their
    // frames come from it.
    bool following = false;
    course c;
};

}  // namespace skyfix

#endif
