// Answers as data: the columns of the rows, and each field's text, in
// comma-separated values or JSON Lines.
#include "driver/rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "angles.hpp"
#include "astro/astro.hpp"
#include "bodies.hpp"
#include "text.hpp"

namespace skyfix {

namespace {

// Every field, in the order of the columns.
enum class field {
    line,
    object,
    date,
    time,
    zone,
    utc,
    jd,
    latitude,
    longitude,
    ra,
    dec,
    ha,
    alt,
    az,
    rise,
    transit,
    transitalt,
    set,
    civilbegin,
    civilend,
    nauticalbegin,
    nauticalend,
    astronomicalbegin,
    astronomicalend,
    day,
    nextrise,
    nexttransit,
    nexttransitalt,
    nextset,
    nextcivilbegin,
    nextcivilend,
    nextnauticalbegin,
    nextnauticalend,
    nextastronomicalbegin,
    nextastronomicalend,
    nextday,
    lit,
    phase,
    error,
};

// Which layouts hold a field.
enum class part {
    line,
    always,
    day,
    twilight,
    next,
    nexttwilight,
    moon,
    error
};
// The count of the parts.
constexpr int nparts = static_cast<int>(part::error) + 1;

struct column {
    const char *name;
    field f;
    part p;
};

// The columns, in order.  A field of a new option is a row here, its part
// (and the layout's flag for it), and its value's case in value.
// clang-format off
constexpr column columns[] = {
    {"line", field::line, part::line},
    {"object", field::object, part::always},
    {"date", field::date, part::always},
    {"time", field::time, part::always},
    {"zone", field::zone, part::always},
    {"utc", field::utc, part::always},
    {"jd", field::jd, part::always},
    {"latitude", field::latitude, part::always},
    {"longitude", field::longitude, part::always},
    {"ra", field::ra, part::always},
    {"dec", field::dec, part::always},
    {"ha", field::ha, part::always},
    {"alt", field::alt, part::always},
    {"az", field::az, part::always},
    {"rise", field::rise, part::day},
    {"transit", field::transit, part::day},
    {"transit_alt", field::transitalt, part::day},
    {"set", field::set, part::day},
    {"civil_begin", field::civilbegin, part::twilight},
    {"civil_end", field::civilend, part::twilight},
    {"nautical_begin", field::nauticalbegin, part::twilight},
    {"nautical_end", field::nauticalend, part::twilight},
    {"astronomical_begin", field::astronomicalbegin, part::twilight},
    {"astronomical_end", field::astronomicalend, part::twilight},
    {"day", field::day, part::day},
    {"next_rise", field::nextrise, part::next},
    {"next_transit", field::nexttransit, part::next},
    {"next_transit_alt", field::nexttransitalt, part::next},
    {"next_set", field::nextset, part::next},
    {"next_civil_begin", field::nextcivilbegin, part::nexttwilight},
    {"next_civil_end", field::nextcivilend, part::nexttwilight},
    {"next_nautical_begin", field::nextnauticalbegin, part::nexttwilight},
    {"next_nautical_end", field::nextnauticalend, part::nexttwilight},
    {"next_astronomical_begin", field::nextastronomicalbegin, part::nexttwilight},
    {"next_astronomical_end", field::nextastronomicalend, part::nexttwilight},
    {"next_day", field::nextday, part::next},
    {"lit", field::lit, part::moon},
    {"phase", field::phase, part::moon},
    {"error", field::error, part::error},
};
// clang-format on

// More than the characters of the longest name.
constexpr std::size_t namemax = 32;
static_assert(std::all_of(std::begin(columns), std::end(columns),
                          [](const column &c) {
                              return std::char_traits<char>::length(c.name) <
                                     namemax;
                          }),
              "every name shorter than namemax");

// Whether the layout holds a column: in CSV the error's always, which a
// failed row fills; in JSON only a failed row has it.
bool holds(const layout &l, part p)
{
    switch (p) {
    case part::line:
        return l.line;
    case part::day:
        return l.day;
    case part::twilight:
        return l.twilight;
    case part::next:
        return l.next;
    case part::nexttwilight:
        return l.nexttwilight;
    case part::moon:
        return l.moon;
    case part::error:
        return l.f == form::csv;
    default:
        return true;
    }
}

// A number in fixed point with places decimals, as "%.*f" writes it; a
// negative zero is written as zero.
void fixedto(text &t, double v, int places)
{
    decimals(t, v + 0.0, places);
}

// A string's characters in a field: for CSV quoted with its quotes doubled
// when it holds a comma, a quote or a line end; for JSON in quotes, with
// the quote, the backslash and the control characters escaped.
void quoted(text &t, form f, const char *s, std::size_t n)
{
    if (f == form::csv) {
        bool plain = true;
        for (std::size_t i = 0; i < n; i++)
            plain = plain && std::strchr(",\"\r\n", s[i]) == nullptr;
        if (!plain)
            chr(t, '"');
        for (std::size_t i = 0; i < n; i++) {
            if (s[i] == '"')
                chr(t, '"');
            chr(t, s[i]);
        }
        if (!plain)
            chr(t, '"');
        return;
    }
    chr(t, '"');
    for (std::size_t i = 0; i < n; i++) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            chr(t, '\\');
            chr(t, s[i]);
        } else if (c < 0x20) {
            lit(t, "\\u00");
            chr(t, "0123456789abcdef"[c >> 4]);
            chr(t, "0123456789abcdef"[c & 15]);
        } else {
            chr(t, s[i]);
        }
    }
    chr(t, '"');
}

void quoted(text &t, form f, const char *s)
{
    quoted(t, f, s, std::strlen(s));
}

// A date "YYYY-MM-DD" of a day number and a time "HH:MM:SS" of seconds
// into it, with sep between them ('T' for ISO 8601).
void datetime(text &t, std::int64_t day, std::int64_t secs, char sep)
{
    day += secs / 86400;
    secs %= 86400;
    if (secs < 0) {
        secs += 86400;
        day--;
    }
    std::int32_t yr, mo, dy;
    fromdaynumber(day, &yr, &mo, &dy);
    num(t, yr, 4, '0');
    chr(t, '-');
    num(t, mo, 2, '0');
    chr(t, '-');
    num(t, dy, 2, '0');
    if (sep == '\0')
        return;
    chr(t, sep);
    num(t, secs / 3600, 2, '0');
    chr(t, ':');
    num(t, secs / 60 % 60, 2, '0');
    chr(t, ':');
    num(t, secs % 60, 2, '0');
}

// A zone's offset east of Greenwich, ISO 8601 style, "+05:30"; with the
// seconds of a local mean time, "-00:09:21".
void offset(text &t, std::int64_t west)
{
    std::int64_t east = -west;
    chr(t, east < 0 ? '-' : '+');
    if (east < 0)
        east = -east;
    num(t, east / 3600, 2, '0');
    chr(t, ':');
    num(t, east / 60 % 60, 2, '0');
    if (east % 60 != 0) {
        chr(t, ':');
        num(t, east % 60, 2, '0');
    }
}

// The seconds of a time of day.
std::int64_t secondsof(const triple &t)
{
    std::int64_t h = t.u, m = t.m;
    return h * 3600 + m * 60 + t.s;
}

// The seconds of the request's zone west of Greenwich.
std::int64_t westof(const request &r)
{
    std::int64_t h = r.tz, m = r.tzm;
    return h * 3600 + m * 60 + r.tzs;
}

// An event of the day as an ISO 8601 local date and time with the zone's
// offset then, rounded to the second as the report rounds it; an event
// that rounds to the day's end is the next day's 00:00:00.
void event(text &t, double jd, const request &r, const answer &a)
{
    const dayclock &c = a.clock;
    long secs = std::lround((jd - a.jd0) * secondsperday);
    bool after = secs >= c.change;
    std::int64_t local = secs + c.at0 + (after ? c.jump : 0);
    // The offset at the day's start: the instant of its first second less
    // the local midnight's as if in Greenwich.
    double midnight = julian(r.yr, r.mo, r.day, 0, 0, 0, 0, 0);
    std::int64_t west0 =
        std::lround((a.jd0 - midnight) * secondsperday) - c.at0;
    datetime(t, daynumber(r.yr, r.mo, r.day), local, 'T');
    offset(t, west0 - (after ? c.jump : 0));
}

// A moment of -n or of the Moon's phases as an ISO 8601 local date and
// time with the zone's offset then, in quotes for JSON.
void clocktime(text &t, form f, const clockat &c)
{
    if (f == form::json)
        chr(t, '"');
    datetime(t, unixday, c.local, 'T');
    offset(t, c.west);
    if (f == form::json)
        chr(t, '"');
}

// The first crossing of c that rises (up) or sinks through its level, or
// -1.
int first(const crossings &c, bool up)
{
    for (int i = 0; i < c.n; i++)
        if (c.up[i] == up)
            return i;
    return -1;
}

// The zone's word: a zone by name's abbreviation; the default zone's
// label, without its parentheses; a zone of hours' offset.
void zoneword(text &t, form f, const request &r)
{
    if (r.zone[0] != '\0') {
        quoted(t, f, r.abbr);
    } else if (r.label[0] == '(') {
        quoted(t, f, r.label + 1, std::strlen(r.label) - 2);
    } else {
        char buf[16];
        text o{buf, sizeof buf};
        offset(o, westof(r));
        emit(o);
        quoted(t, f, buf, o.kept);
    }
}

// The value of a field of an answer; false when it has none (an empty
// field, or JSON's null).
bool value(text &t, form f, field k, const layout &l, const request &r,
           const answer &a)
{
    const position &p = a.p;
    const almanac &d = a.day;
    int i = -1;
    switch (k) {
    case field::line:
        num(t, l.lineno);
        return true;
    case field::object:
        if (r.target.k == kind::body)
            quoted(t, f, bodynames[static_cast<int>(r.target.b)]);
        else if (r.target.k == kind::star)
            quoted(t, f, r.name);
        else
            quoted(t, f, "coordinates");
        return true;
    case field::date:
        if (f == form::json)
            chr(t, '"');
        datetime(t, daynumber(r.yr, r.mo, r.day), secondsof(r.time), '\0');
        if (f == form::json)
            chr(t, '"');
        return true;
    case field::time: {
        // The time of day of the same moment as date's: 24:00:00 is the
        // next day's 00:00:00, as date says.
        if (f == form::json)
            chr(t, '"');
        std::int64_t s = secondsof(r.time) % 86400;
        num(t, s / 3600, 2, '0');
        chr(t, ':');
        num(t, s / 60 % 60, 2, '0');
        chr(t, ':');
        num(t, s % 60, 2, '0');
        if (f == form::json)
            chr(t, '"');
        return true;
    }
    case field::zone:
        zoneword(t, f, r);
        return true;
    case field::utc:
        if (f == form::json)
            chr(t, '"');
        datetime(t, daynumber(r.yr, r.mo, r.day), secondsof(r.time) + westof(r),
                 'T');
        chr(t, 'Z');
        if (f == form::json)
            chr(t, '"');
        return true;
    case field::jd:
        fixedto(t, r.jd, 8);
        return true;
    case field::latitude:
        fixedto(t, r.observer.lat * degreesperradian, 9);
        return true;
    case field::longitude:
        fixedto(t, -r.observer.lon * degreesperradian, 9);
        return true;
    case field::ra:
        fixedto(t, p.ra * hoursperradian, 10);
        return true;
    case field::dec:
        fixedto(t, p.dec * degreesperradian, 9);
        return true;
    case field::ha:
        fixedto(t, p.ha * hoursperradian, 10);
        return true;
    case field::alt:
        fixedto(t, p.alt * degreesperradian, 9);
        return true;
    case field::az:
        fixedto(t, p.az * degreesperradian, 9);
        return true;
    case field::rise:
    case field::set:
        i = first(d.horizon, k == field::rise);
        if (i < 0)
            return false;
        break;
    case field::transit:
    case field::transitalt:
        if (d.ntransits == 0)
            return false;
        if (k == field::transitalt) {
            fixedto(t, d.transitalt[0] * degreesperradian, 9);
            return true;
        }
        if (f == form::json)
            chr(t, '"');
        event(t, d.transit[0], r, a);
        if (f == form::json)
            chr(t, '"');
        return true;
    case field::civilbegin:
    case field::civilend:
    case field::nauticalbegin:
    case field::nauticalend:
    case field::astronomicalbegin:
    case field::astronomicalend: {
        int n = static_cast<int>(k) - static_cast<int>(field::civilbegin);
        const crossings &c = d.twilight[n / 2];
        i = first(c, n % 2 == 0);
        if (i < 0)
            return false;
        if (f == form::json)
            chr(t, '"');
        event(t, c.jd[i], r, a);
        if (f == form::json)
            chr(t, '"');
        return true;
    }
    case field::day:
        // Without -w, no day: a CSV of requests from a file holds its
        // columns for every line.
        if (!r.riseset)
            return false;
        quoted(t, f,
               d.horizon.n > 0   ? "rises and sets"
               : d.horizon.above ? "up all day"
                                 : "below the horizon all day");
        return true;
    case field::nextrise:
    case field::nexttransit:
    case field::nextset: {
        // -n's events: a rising, a transit, a setting found within its
        // search, each on the clock of its moment.
        const ahead &e = k == field::nextrise      ? a.ahead.rise
                         : k == field::nexttransit ? a.ahead.transit
                                                   : a.ahead.set;
        const clockat &c = k == field::nextrise      ? a.when.rise
                           : k == field::nexttransit ? a.when.transit
                                                     : a.when.set;
        if (!r.next || !e.found)
            return false;
        clocktime(t, f, c);
        return true;
    }
    case field::nexttransitalt:
        if (!r.next || !a.ahead.transit.found)
            return false;
        fixedto(t, a.ahead.transit.alt * degreesperradian, 9);
        return true;
    case field::nextcivilbegin:
    case field::nextcivilend:
    case field::nextnauticalbegin:
    case field::nextnauticalend:
    case field::nextastronomicalbegin:
    case field::nextastronomicalend: {
        int n = static_cast<int>(k) - static_cast<int>(field::nextcivilbegin);
        bool begin = n % 2 == 0;
        const ahead &e = begin ? a.ahead.twbegin[n / 2] : a.ahead.twend[n / 2];
        if (!r.next || !a.ahead.twilights || !e.found)
            return false;
        clocktime(t, f, begin ? a.when.twbegin[n / 2] : a.when.twend[n / 2]);
        return true;
    }
    case field::nextday:
        if (!r.next)
            return false;
        quoted(t, f,
               a.ahead.rise.found || a.ahead.set.found ? "rises and sets"
               : a.ahead.above                         ? "up all year"
                               : "below the horizon all year");
        return true;
    case field::lit:
        if (!moonline(r))
            return false;
        fixedto(t, a.moon.k, 6);
        return true;
    case field::phase:
        if (!moonline(r))
            return false;
        quoted(t, f, phasenames[a.moon.name]);
        return true;
    case field::error:
        return false;
    }
    // A rising or a setting.
    if (f == form::json)
        chr(t, '"');
    event(t, d.horizon.jd[i], r, a);
    if (f == form::json)
        chr(t, '"');
    return true;
}

// Between the fields of a row: CSV's comma, or JSON's comma and the
// field's name.
void name(text &t, form f, bool firstone, const char *n)
{
    if (f == form::csv) {
        if (!firstone)
            chr(t, ',');
        return;
    }
    // A few plain letters, fewer than namemax, in one piece with the
    // comma, the quotes and the colon.
    char *o = reserve(t, namemax + 4);
    if (!firstone)
        *o++ = ',';
    *o++ = '"';
    for (const char *c = n; *c != '\0'; c++)
        *o++ = *c;
    *o++ = '"';
    *o++ = ':';
    advance(t, o);
}

// The failed row's hook of the streams (tablerows).
void failed(const streams &io, const char *msg, std::size_t len)
{
    failrow(io, *static_cast<const layout *>(io.rows), msg, len);
}

// Whether a field is one of the moment and the site, from the date to the
// longitude: fields of every row, never the first.
bool opens(field f)
{
    return f >= field::date && f <= field::longitude;
}

}  // namespace

layout layoutof(const request &r)
{
    layout l;
    l.f = r.format;
    l.day = r.riseset;
    l.twilight = r.riseset && is(r.target, body::sun);
    l.next = r.next;
    l.nexttwilight = r.next && is(r.target, body::sun);
    l.moon = moonline(r);
    return l;
}

void header(const streams &io, const layout &l)
{
    if (l.f != form::csv)
        return;
    text t{io.out};
    bool firstone = true;
    for (const column &c : columns) {
        if (!holds(l, c.p))
            continue;
        if (!firstone)
            chr(t, ',');
        firstone = false;
        str(t, c.name);
    }
    chr(t, '\n');
    emit(t);
}

void row(const streams &io, const layout &l, const request &r, const answer &a,
         opening *o)
{
    text t{io.out};
    if (l.f == form::json)
        chr(t, '{');
    bool firstone = true;
    // Whether the layout holds each part, looked up once for the row.
    bool held[nparts];
    for (int i = 0; i < nparts; i++)
        held[i] = holds(l, static_cast<part>(i));
    for (const column &c : columns) {
        // JSON leaves the error out of an answer's row.
        if (!held[static_cast<int>(c.p)] ||
            (l.f == form::json && c.f == field::error))
            continue;
        // The fields of the moment and the site go as one kept text.
        if (o != nullptr && opens(c.f)) {
            if (c.f != field::date)
                continue;
            if (!reopens(o, r, l.f)) {
                text s{o->text, sizeof o->text};
                for (const column &k : columns)
                    if (opens(k.f)) {
                        name(s, l.f, false, k.name);
                        value(s, l.f, k.f, l, r, a);
                    }
                emit(s);
                o->len = s.kept;
            }
            chars(t, o->text, o->len);
            continue;
        }
        name(t, l.f, firstone, c.name);
        firstone = false;
        if (!value(t, l.f, c.f, l, r, a) && l.f == form::json)
            lit(t, "null");
    }
    if (l.f == form::json)
        chr(t, '}');
    chr(t, '\n');
    emit(t);
}

void failrow(const streams &io, const layout &l, const char *msg,
             std::size_t len)
{
    text t{io.out};
    if (l.f == form::json)
        chr(t, '{');
    bool firstone = true;
    for (const column &c : columns) {
        bool filled = c.f == field::line || c.f == field::error;
        if (c.f == field::error ? false : !holds(l, c.p))
            continue;
        if (l.f == form::json && !filled)
            continue;
        name(t, l.f, firstone, c.name);
        firstone = false;
        if (c.f == field::line)
            num(t, l.lineno);
        else if (c.f == field::error)
            quoted(t, l.f, msg, len);
    }
    if (l.f == form::json)
        chr(t, '}');
    chr(t, '\n');
    emit(t);
}

streams tablerows(const streams &io, const layout &l)
{
    streams s = io;
    s.failed = failed;
    s.rows = &l;
    return s;
}

}  // namespace skyfix
