// Time zones by name: the zones of the system's database (tzdata, in
// /usr/share/zoneinfo), read through the C library's own zone code.
//
// A zone is named as the database names it ("Europe/Paris",
// "America/Argentina/Buenos_Aires", "UTC"), or "local" for the computer's
// own zone.  The C library keeps one zone at a time, the one that the TZ
// environment variable names: each function here sets TZ to the zone, asks
// the library (tzset, localtime_r) and sets TZ back as it found it.  The
// library keeps the zone it read until TZ is next read, by tzset,
// localtime, mktime or strftime, which take the caller's zone again;
// localtime_r alone does not read TZ, and after a look-up it reckons in
// the zone looked up until one of those has run.  Keeping the zone so, a
// run of look-ups in one zone reads its file once.
//
// Offsets are counted as the rest of skyfix counts zones, west of
// Greenwich positive: local time + west = UT.  Instants are seconds since
// 1970 January 1, 0h UT, without leap seconds, as time_t counts them.
// Dates are those of skyfix's calendar: Gregorian from October 1582,
// Julian before, as julian reckons them.
#ifndef SKYFIX_ZONE_HPP
#define SKYFIX_ZONE_HPP

#include <cstddef>
#include <cstdint>

namespace skyfix {

// The status of a zone's name, and of a look-up in the zone.
enum class zstat {
    ok,
    badname,      // no name of the database has that form, or it names a
                  // zone of the right/ tree, whose instants count leap
                  // seconds
    unknown,      // a name of the right form that the database does not
                  // hold, or a file of it that is no zone (leapseconds)
    nodata,       // no database: its folder is missing (Debian: tzdata)
    nonexistent,  // the local time lies in a gap: the clocks skipped it
    failed,       // a date outside the calendar taken (a year below 1, a
                  // month outside 1 to 12), or the C library could not
                  // take the zone (TZ could not be kept or set) or the
                  // moment
};

// The longest name taken, and the room for an abbreviation (the database
// holds 3 to 6 letters: "CET", "AKDT", "+0545", "LMT"; a longer one is cut
// to abbrsize - 1 bytes).
inline constexpr std::size_t zonenamemax = 255;
inline constexpr std::size_t abbrsize = 16;

// zonedir: the database's folder when TZDIR does not name another; the C
// library reads its zones from the same place.
inline constexpr const char *zonedir = "/usr/share/zoneinfo";

// The local name: the computer's own zone, TZ when it is set, else the
// system's (/etc/localtime).
inline constexpr const char *localzone = "local";

// What a zone's clock reads at one instant.
struct zoneat {
    std::int64_t west = 0;     // seconds west of Greenwich, east negative:
                               // local time + west = UT
    bool dst = false;          // the database's daylight-saving flag; no
                               // sign of summer: Europe/Dublin has it in
                               // winter (GMT), not in summer (IST)
    char abbr[abbrsize] = {};  // the abbreviation, "CEST", "+0545", "LMT"
};

// zonecheck: whether a name is a zone that the look-ups can take.
//   Given:    name  the zone's name: "local", or a name of the database
//   Returned: ok; badname when the name does not begin with a letter, holds
//             a byte other than a letter, a digit, '_', '-', '+' or '/',
//             an empty part ("a//b", "a/"), is longer than zonenamemax, or
//             lies in the right/ tree; nodata when the database's folder
//             (TZDIR, else zonedir) is missing; unknown when no zone file
//             of that name is there
//   Notes:    1) The form is checked first, so that no name reaches the
//                file system that could climb out of the database: '.' is
//                no character of a name, so no part of one is "." or "..",
//                and a name cannot begin with '/'.
//             2) Case counts, as it does on the file system: the
//                database holds "Europe/Paris", not "europe/paris".
//             3) A zone is a regular file, or a link to one, that begins
//                as every zone file does ("TZif"); the other files of the
//                folder (leapseconds, tzdata.zi) are no zones.
//             4) The C library takes any text in TZ: for a name that is no
//                file it silently reckons UT, under an abbreviation made
//                from the name's first letters.  So a name goes to the
//                look-ups only after zonecheck has taken it.
//             5) "local" is always taken: the C library reckons UT where
//                TZ is unset and /etc/localtime is missing.
[[nodiscard]] zstat zonecheck(const char *name);

// zonelocal: the zone's offset and abbreviation in force at a local date
// and time, and the instant it is.
//   Given:    name        a name that zonecheck took
//             yr, mo, dy  the local date in skyfix's calendar (year from
//                         1, month 1 to 12; a day past its month's end
//                         runs on into the next month)
//             h, mi, s    the local time of day, whole seconds
//   Returned: ok, with *z the zone's reading and *ut the instant:
//             local time + z->west = *ut; a local time that the clocks
//             showed twice, when they were set back, is taken at its first
//             occurrence, the earlier instant (still on daylight-saving
//             time, on the usual setting back)
//             nonexistent for a local time in a gap, with *z the reading
//             from the instant the clocks jumped and *ut that instant (the
//             first one after the gap)
//             failed, or badname for a name of a form that zonecheck
//             refuses; *z and *ut unchanged
//   Notes:    1) A fraction of a second stays with the caller: the
//                database changes its offsets on whole seconds only.
//             2) Before a zone's first change its offset is local mean
//                time, "LMT", with seconds (Paris: -561 s, 9 m 21 s east).
//             3) The C library's mktime is no help here: with tm_isdst
//                -1, glibc 2.36 takes a time shown twice at either
//                occurrence, the one nearer the offset that its previous
//                call found (the first call of a process takes the
//                second), and moves a time in a gap on by the gap's length
//                without a word.  zonelocal reads the zone with
//                localtime_r alone.
[[nodiscard]] zstat zonelocal(const char *name, std::int32_t yr,
                              std::int32_t mo, std::int32_t dy, std::int32_t h,
                              std::int32_t mi, std::int32_t s, zoneat *z,
                              std::int64_t *ut);

// zoneut: the zone's offset and abbreviation in force at an instant, as
// for showing an event's time on the zone's clock.
//   Given:    name  a name that zonecheck took
//             ut    the instant
//   Returned: ok with *z; failed or badname as zonelocal, *z unchanged
[[nodiscard]] zstat zoneut(const char *name, std::int64_t ut, zoneat *z);

// zoneday: the instants at which a local civil day begins and ends: from
// its first instant up to, not including, the first of the next day;
// 24 hours but on the days the clocks change (23 or 25 hours on most).
//   Given:    name        a name that zonecheck took
//             yr, mo, dy  the date, as zonelocal takes it
//   Returned: ok with *start and *end; failed or badname as zonelocal,
//             both unchanged
//   Notes:    A day whose midnight falls in a gap begins when the clocks
//             jump; a day that the clocks skip whole (Pacific/Apia,
//             30 December 2011) has *start equal to *end.
[[nodiscard]] zstat zoneday(const char *name, std::int32_t yr, std::int32_t mo,
                            std::int32_t dy, std::int64_t *start,
                            std::int64_t *end);

}  // namespace skyfix

#endif
