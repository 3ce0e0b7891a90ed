// The report: what a request comes to, computed first, then written: five
// lines in a fixed layout, and with -w one or two more for the day.
#ifndef SKYFIX_REPORT_HPP
#define SKYFIX_REPORT_HPP

#include <cstdint>

#include "astro/events.hpp"
#include "astro/phase.hpp"
#include "astro/position.hpp"
#include "input/input.hpp"
#include "text.hpp"

namespace skyfix {

struct text;

// A moment on the clock of the zone in force: its local time, seconds
// from 1970 January 1, 0h, and the zone's offset then, seconds west.
struct clockat {
    std::int64_t local = 0, west = 0;
};

// With -n, the local date and time of each event found.
struct nextclock {
    clockat rise, transit, set;
    clockat twend[ntwilights], twbegin[ntwilights];
};

// What a request comes to: the object's place at the moment, with -w its
// day, with -n the next events, and for the Moon with -w or -n its
// phase.
struct answer {
    position p;
    double jd0 = 0;  // with -w, the day's start: local midnight (UT)
    double len = 1;  // with -w, the day's length in days
    dayclock clock;  // with -w, the zone's clock over the day
    almanac day;     // with -w, the day's events
    upcoming ahead;  // with -n, the next events
    nextclock when;  // with -n, their local times
    lunar moon;      // the Moon's phase (moonline)
    clockat moonwhen[nquarters];  // the local time of each principal phase
};

// What keeps a request from its report; each has its message (say).
enum class fault {
    none,
    years,      // a catalogue place or a body outside the full model's years
    failed,     // the full model's series failed for the body
    noha,       // a figure of the place that is no number: the hour angle,
    noalt,      // ... the altitude,
    noaz,       // ... the azimuth,
    nora,       // ... the right ascension,
    nodec,      // ... or the declination
    dayyears,   // with -w, a day outside the full model's years
    dayfailed,  // with -w or -n, the search failed
    nophase,    // the Moon's phase, or a zone at one of its moments,
                // could not be computed
};

// moonline: whether the report ends with the Moon's line (its phase and
// next principal phases): for -b moon with -w or -n.
bool moonline(const request &r);

// compute: what a request comes to.
//   Given:    kept, or nullptr: the full model's frame of the last moment
//             and site computed through it, taken again for the same
//             (locate)
//   Returned: *a; none, or the fault that keeps the request from its report
struct recall;
fault compute(const request &r, answer *a, recall *kept = nullptr);

// say: the message of a fault, written as error writes it.
//   Returned: 1, the exit status
[[nodiscard]] int say(const streams &io, fault f, const request &r);

// opening: the text that answers of one moment and site begin with
// alike, kept by a caller answering many requests from one answer to the
// next: the report's first three lines (write), or a row's fields from
// its date to its longitude (row); and what that text shows.
struct opening {
    // The figures of a request that the text shows: the form, the moment,
    // its zone, the Julian date and the site (the doubles by their bits).
    struct shown {
        form f = form::text;
        std::int32_t yr = 0, mo = 0, day = 0, hh = 0, mm = 0, ss = 0;
        std::int32_t tz = 0, tzm = 0, tzs = 0;
        bool named = false;
        // The abbreviation's bytes, compared eight at a time.
        std::uint64_t abbr[abbrsize / 8] = {};
        const char *label = nullptr;
        std::uint64_t jd = 0, lat = 0, lon = 0;
        std::int32_t site[6] = {};
        bool operator==(const shown &) const = default;
    };
    static_assert(abbrsize % 8 == 0, "the abbreviation in whole words");
    bool held = false;
    shown of;
    char text[textroom + 1];  // the text, NUL-terminated
    std::size_t len = 0;      // its length

    // Room for the answers (respond), kept from one to the next: most hold
    // their place alone, and clearing the whole of a new one would cost
    // more than the place's fields.  more: the last answer filled in more
    // than its place, which a new one has as a new answer has it.
    answer room;
    bool more = false;

    // The moment and the site of the last request finished (moments).
    reckoned last;
};

// reopens: whether o holds the opening text of r's answer in the form f.
//   Returned: true when it does; else false, and *o set for r: the caller
//             then writes the text into o->text
bool reopens(opening *o, const request &r, form f);

// write: the report of a request and its answer, on the output stream.
//   Given:    o, or nullptr: the opening kept from the answer before
void write(const streams &io, const request &r, const answer &a,
           opening *o = nullptr);

// report: the whole report of a request: compute, then say or write.
//   Returned: 0; or the exit status 1 after say, and nothing of the
//             report written
[[nodiscard]] int report(const streams &io, const request &r);

// respond: the answer to one request in the form it asks (-f): the text
// report, or its row of data; a request that fails is said on the error
// stream, and as data by its failed row too (streams that tablerows gave,
// whose layout is the row's).
//   Given:    r, a whole request (finish)
//             kept, or nullptr, as compute takes it: a caller answering
//             many requests keeps it from one to the next
//             o, or nullptr, as write and row take it, kept so too;
//             the answer is made in its room
//   Returned: 0; or the exit status 1 after its message
[[nodiscard]] int respond(const streams &io, const request &r,
                          recall *kept = nullptr, opening *o = nullptr);

// listnames: every name that -b takes, one a line, with its kind after a
// tab: the bodies ("sun\tbody"), then the catalogue's names in the order
// of their folded forms ("Vega\tstar", "M31\tmessier"), on the output
// stream.
void listnames(const streams &io);

// praltaz: the last line's three fragments, the hour angle, altitude and
// azimuth of p, added to t, the line left open.
void praltaz(text &t, const position &p);

// The three fragments of the last line, added to t, each rounded to the
// nearest second: hour angle in [0, 2 pi) as 0h 0m 0s to 23h 59m 59s,
// altitude in [-pi/2, pi/2] with its sign, azimuth in [0, 2 pi) as 0 to
// 359o 59' 59".
void showhourangle(text &t, double h);
void showaltitude(text &t, double alt);
void showazimuth(text &t, double az);

}  // namespace skyfix

#endif
