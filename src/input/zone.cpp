// Time zones by name, through the C library's zone code: the name checked
// against the database, then local times and instants turned into the
// zone's offsets by localtime_r alone.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "input/zone.hpp"

namespace skyfix {

namespace {

constexpr std::int64_t hour = 3600;
constexpr std::int64_t daysecs = 86400;

// The room for TZ as it was before a look-up, kept to be put back; a
// longer TZ (none that names a zone is) fails the look-up.
constexpr std::size_t keptmax = 1024;

// The room for a zone file's path: the folder, up to PATH_MAX, a '/' and
// the name.
constexpr std::size_t pathmax = 4096 + 1 + zonenamemax + 1;

// Every instant whose local time may be a given one lies within a day of
// that local time read as UT: no zone is a day from Greenwich (the
// furthest, local mean times of the Philippines, 15 h 56 m).  Across that
// span the offsets in force are found by reading the zone every 'step',
// from a day before to a day after.  An offset kept for 'step' or longer
// is not stepped over: if it holds at an instant of the local time, within
// 16 h of it, it holds at a reading or past one of the ends.  The
// database keeps none for less than 95 h (Africa/Freetown, 1939;
// tests/derive/tz.py --shortest finds the shortest).
constexpr std::int64_t span = 24 * hour;
constexpr std::int64_t step = 12 * hour;
constexpr int probes = static_cast<int>(2 * span / step) + 1;

bool letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The form of a name of the database: parts between '/' that are not
// empty, of letters, digits, '_', '-' and '+', the first beginning with a
// letter.  No '.' is taken anywhere, so no part is "." or "..".
zstat form(const char *name)
{
    if (!letter(name[0]))
        return zstat::badname;
    std::size_t n = 0;
    for (const char *p = name; *p != '\0'; p++, n++) {
        char c = *p;
        if (c == '/') {
            if (p[1] == '/' || p[1] == '\0')
                return zstat::badname;
        } else if (!letter(c) && !digit(c) && c != '_' && c != '-' &&
                   c != '+') {
            return zstat::badname;
        }
    }
    if (n > zonenamemax)
        return zstat::badname;
    // The right/ zones count leap seconds in their instants, which no
    // other clock of skyfix does: their times would be some 27 s out.
    if (std::strncmp(name, "right/", 6) == 0)
        return zstat::badname;
    return zstat::ok;
}

// The database's folder: TZDIR, as the C library takes it, else zonedir.
const char *folder()
{
    const char *dir = std::getenv("TZDIR");
    return dir != nullptr && dir[0] != '\0' ? dir : zonedir;
}

// Whether path is a zone file: a regular file that begins "TZif".
bool zonefile(const char *path)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    char magic[4] = {};
    bool is = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              read(fd, magic, sizeof magic) == sizeof magic &&
              std::memcmp(magic, "TZif", sizeof magic) == 0;
    close(fd);
    return is;
}

// Copies the text from into to, of size bytes; false, and to cut short,
// when it is too long.
bool copy(char *to, std::size_t size, const char *from)
{
    std::size_t n = 0;
    for (; n < size - 1 && from[n] != '\0'; n++)
        to[n] = from[n];
    to[n] = '\0';
    return from[n] == '\0';
}

// TZ as a look-up found it, to be put back.
struct kept {
    bool changed = false;  // TZ was set for the look-up
    bool had = false;      // TZ was set before it
    char value[keptmax] = {};
};

// enter: points the C library at the zone: TZ set to ":name" (the form
// for a zone's name, as against a rule such as "CET-1CEST"), what it was
// kept in *k, then tzset, which reads the zone's file when TZ has changed
// since the library last read one.  For "local", TZ stays as it is.
//   Returned: ok; badname (enter takes names of zonecheck's form alone);
//             failed when TZ could not be kept or set
zstat enter(const char *name, kept *k)
{
    k->changed = false;
    if (std::strcmp(name, localzone) != 0) {
        if (zstat f = form(name); f != zstat::ok)
            return f;
        char value[zonenamemax + 2] = ":";
        copy(value + 1, sizeof value - 1, name);  // form took its length
        const char *now = std::getenv("TZ");
        if (now == nullptr || std::strcmp(now, value) != 0) {
            k->had = now != nullptr;
            if (k->had && !copy(k->value, sizeof k->value, now))
                return zstat::failed;
            if (setenv("TZ", value, 1) != 0)
                return zstat::failed;
            k->changed = true;
        }
    }
    tzset();
    return zstat::ok;
}

// leave: puts TZ back as enter found it.  The C library keeps the zone
// it read until TZ is read again (by tzset, localtime or mktime), so that
// the next look-up in the same zone reads no file.
void leave(const kept &k)
{
    if (!k.changed)
        return;
    if (k.had)
        setenv("TZ", k.value, 1);
    else
        unsetenv("TZ");
}

// The zone's broken-down time at an instant, false if the C library cannot
// give it.
bool at(std::int64_t t, std::tm *out)
{
    auto tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, out) != nullptr;
}

// The zone's reading, from its broken-down time at an instant.
void reading(const std::tm &t, zoneat *z)
{
    z->west = -static_cast<std::int64_t>(t.tm_gmtoff);
    z->dst = t.tm_isdst > 0;
    std::size_t n = 0;
    if (t.tm_zone != nullptr)
        for (; n < abbrsize - 1 && t.tm_zone[n] != '\0'; n++)
            z->abbr[n] = t.tm_zone[n];
    z->abbr[n] = '\0';
}

// Days from 1970 January 1 to a date of skyfix's calendar: Gregorian from
// October 1582, Julian before (the Julian day number's formulas, less the
// number of 1970 January 1).  Years from 1: yy stays positive, so every
// division is a floor.
std::int64_t days(std::int32_t yr, std::int32_t mo, std::int32_t dy)
{
    std::int64_t a = (14 - mo) / 12;
    std::int64_t yy = std::int64_t{yr} + 4800 - a;
    std::int64_t mm = mo + 12 * a - 3;
    std::int64_t n = dy + (153 * mm + 2) / 5 + 365 * yy + yy / 4;
    if (yr > 1582 || (yr == 1582 && mo >= 10))
        n += yy / 400 - yy / 100 - 32045;
    else
        n -= 32083;
    return n - 2440588;
}

// The instant at which the zone's clock shows the local time l (seconds
// from 1970 January 1, 0h, local): the earliest such instant, or in a gap
// the instant the clocks jumped.  The zone has been entered.
zstat resolve(std::int64_t l, zoneat *z, std::int64_t *ut)
{
    // The offsets (east) in force within a day of l read as UT.
    std::int64_t east[probes];
    int n = 0;
    std::tm t;
    for (int i = 0; i < probes; i++) {
        if (!at(l - span + i * step, &t))
            return zstat::failed;
        std::int64_t e = t.tm_gmtoff;
        bool seen = false;
        for (int j = 0; j < n; j++)
            seen = seen || east[j] == e;
        if (!seen)
            east[n++] = e;
    }

    // Each offset whose instant for l falls where it is in force gives an
    // instant of l; the earliest is the first occurrence.
    bool found = false;
    std::int64_t best = 0;
    for (int j = 0; j < n; j++) {
        std::int64_t c = l - east[j];
        if (!at(c, &t))
            return zstat::failed;
        if (t.tm_gmtoff == east[j] && (!found || c < best)) {
            best = c;
            found = true;
            reading(t, z);
        }
    }
    if (found) {
        *ut = best;
        return zstat::ok;
    }

    // None: a gap.  The clock reads before l a day before and after it a
    // day after, and nowhere l itself; halving the span finds the instant
    // at which it jumps over l.
    std::int64_t lo = l - span, hi = l + span;
    while (hi - lo > 1) {
        std::int64_t mid = lo + (hi - lo) / 2;
        if (!at(mid, &t))
            return zstat::failed;
        if (mid + t.tm_gmtoff < l)
            lo = mid;
        else
            hi = mid;
    }
    if (!at(hi, &t))
        return zstat::failed;
    reading(t, z);
    *ut = hi;
    return zstat::nonexistent;
}

// The local time of a date and time of day, seconds from 1970 January 1,
// 0h, local; false for a date outside the years and months taken.
bool localsecs(std::int32_t yr, std::int32_t mo, std::int32_t dy,
               std::int32_t h, std::int32_t mi, std::int32_t s, std::int64_t *l)
{
    if (yr < 1 || mo < 1 || mo > 12)
        return false;
    *l = days(yr, mo, dy) * daysecs + std::int64_t{h} * hour +
         std::int64_t{mi} * 60 + s;
    return true;
}

}  // namespace

zstat zonecheck(const char *name)
{
    if (std::strcmp(name, localzone) == 0)
        return zstat::ok;
    if (zstat f = form(name); f != zstat::ok)
        return f;
    // The file first: only when it is not there does the folder tell a
    // missing database from an unknown name.
    const char *dir = folder();
    char path[pathmax];
    int n = std::snprintf(path, sizeof path, "%s/%s", dir, name);
    if (n > 0 && n < static_cast<int>(sizeof path) && zonefile(path))
        return zstat::ok;
    struct stat st = {};
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode))
        return zstat::nodata;
    return zstat::unknown;
}

zstat zonelocal(const char *name, std::int32_t yr, std::int32_t mo,
                std::int32_t dy, std::int32_t h, std::int32_t mi,
                std::int32_t s, zoneat *z, std::int64_t *ut)
{
    std::int64_t l = 0;
    if (!localsecs(yr, mo, dy, h, mi, s, &l))
        return zstat::failed;
    kept k;
    zstat st = enter(name, &k);
    if (st == zstat::ok) {
        zoneat r;
        std::int64_t u;
        st = resolve(l, &r, &u);
        if (st != zstat::failed) {
            *z = r;
            *ut = u;
        }
    }
    leave(k);
    return st;
}

zstat zoneut(const char *name, std::int64_t ut, zoneat *z)
{
    kept k;
    zstat st = enter(name, &k);
    if (st == zstat::ok) {
        std::tm t;
        if (at(ut, &t))
            reading(t, z);
        else
            st = zstat::failed;
    }
    leave(k);
    return st;
}

zstat zoneday(const char *name, std::int32_t yr, std::int32_t mo,
              std::int32_t dy, std::int64_t *start, std::int64_t *end)
{
    std::int64_t l = 0;
    if (!localsecs(yr, mo, dy, 0, 0, 0, &l))
        return zstat::failed;
    kept k;
    zstat st = enter(name, &k);
    if (st == zstat::ok) {
        zoneat r;
        std::int64_t s, e;
        st = resolve(l, &r, &s);
        if (st != zstat::failed)
            st = resolve(l + daysecs, &r, &e);
        if (st != zstat::failed) {
            *start = s;
            *end = e;
            st = zstat::ok;
        }
    }
    leave(k);
    return st;
}

}  // namespace skyfix
