// What one run was asked: the object, the site, the moment and what to
// add, as the command line and the clock gave them.  The input layer
// fills it; the driver computes from it and prints.
#ifndef SKYFIX_REQUEST_HPP
#define SKYFIX_REQUEST_HPP

#include <cstdint>

#include "astro/sky.hpp"
#include "defaults.hpp"
#include "input/zone.hpp"

namespace skyfix {

// A sexagesimal triple: units (hours or degrees), minutes and seconds,
// rounded to the nearest second, all three with the sign of the value.
struct triple {
    std::int32_t u = 0, m = 0, s = 0;
    bool operator==(const triple &) const = default;
};

// The form of the output (-f): the text report, or one row of
// comma-separated values, or one JSON object a line, per answer.
enum class form { text, csv, json };

// A year or an hour not yet given: the clock's is taken (setnow).
inline constexpr std::int32_t unset = -1;

struct request {
    // The object: coordinates of the date (-R, -D), a catalogue place (-R,
    // -D with -e), a body or a star of the catalogue (-b).  target is what
    // finish makes of them.
    object target;
    triple ra, dec;                     // -R, -D to the second: line 4
    float rahours = 0, decdegrees = 0;  // -R, -D as read, for the full model

    // The site: -a and -o, north and west positive, and the air of -r.
    // observer holds them in radians after finish.
    triple lat{deflat[0], deflat[1], deflat[2]};
    triple lon{deflon[0], deflon[1], deflon[2]};
    site observer;

    // The moment: the local date and time of -d and -t, or the clock's;
    // the zone west of Greenwich, east negative, in whole hours and the
    // minutes beyond them, both with its sign (5 h 30 m east is -5, -30),
    // and the label printed after the time; and after finish, the Julian
    // date (UT).
    std::int32_t yr = unset, mo = 0, day = 0;
    triple time{unset, 0, 0};
    std::int32_t tz = stdzone, tzm = 0;
    const char *label = stdlabel;
    double jd = 0;

    // A zone by name (-z Europe/Paris): its name, empty for a zone of
    // hours.  After setoffset, tz and tzm hold its offset at the moment,
    // tzs the seconds beyond its minutes (a local mean time's), with their
    // sign, and abbr the abbreviation then in force, which the report
    // shows in parentheses in place of label.
    char zone[zonenamemax + 1] = {};
    std::int32_t tzs = 0;
    char abbr[abbrsize] = {};

    // What to add: -w, the day's rising, transit and setting; -n, the next
    // ones after the moment.
    bool riseset = false;
    bool next = false;

    // -l: no report, the names that -b takes.
    bool list = false;

    // The name that -b was given, as typed; nullptr for -R and -D.
    const char *name = nullptr;

    // A table of moments (-c, -s): count moments, the first the
    // request's, step seconds apart; one moment and no step without them.
    std::int32_t count = 1;
    std::int64_t step = 0;

    // The form of the output (-f).
    form format = form::text;

    // -i: the file of requests, one a line, "-" for standard input; or
    // nullptr.  Its words point into the command line.
    const char *input = nullptr;
};

}  // namespace skyfix

#endif
