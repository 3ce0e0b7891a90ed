// The options: each argument checked and stored in the request.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "astro/catalogue.hpp"
#include "bodies.hpp"
#include "defaults.hpp"
#include "input/input.hpp"
#include "text.hpp"

namespace skyfix {

// One whole number of the -d text, read as sscanf's "%ld" reads one:
// blanks, a sign, digits.  fits tells whether it lies inside the
// 32-bit range; outside it, messages quote the number as typed.
struct whole {
    const char *text;  // the number as typed, past the blanks
    int len;
    long value;
    bool fits;
};

// Reads the number at *s and steps *s past it; false when there is none.
static bool readwhole(const char **s, whole *w)
{
    // The common number, up to nine plain digits, needs none of strtol's
    // blanks, signs or range checks.
    const char *p = *s;
    long q = 0;
    while (*p >= '0' && *p <= '9' && p - *s < 10)
        q = q * 10 + (*p++ - '0');
    if (p != *s && p - *s < 10) {
        w->text = *s;
        w->len = static_cast<int>(p - *s);
        w->value = q;
        w->fits = true;
        *s = p;
        return true;
    }

    char *end;
    errno = 0;
    long v = std::strtol(*s, &end, 10);
    if (end == *s)
        return false;
    w->text = *s + std::strspn(*s, " \t\n\v\f\r");
    w->len = static_cast<int>(end - w->text);
    w->value = v;
    w->fits = errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
    *s = end;
    return true;
}

// The days of a month in the calendar that julian reckons dates by:
// Gregorian from October 1582 on, Julian before, so that February has 29
// days in every fourth year up to 1582 and, from 1583, in those of them
// that do not end a century not divisible by 400.  October 1582 is
// Gregorian whole there, and has its 31 days.
static int monthdays(long yr, long mo)
{
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo != 2)
        return days[mo - 1];
    bool leap = yr % 4 == 0 && (yr <= 1582 || yr % 100 != 0 || yr % 400 == 0);
    return leap ? 29 : 28;
}

int setdate(const char *arg, const streams &io, request *r)
{
    whole f[3];
    const char *s = arg;
    int n = 0;
    while (n < 3 && readwhole(&s, &f[n])) {
        n++;
        if (n < 3 && *s++ != '/')
            break;
    }
    if (n != 3)
        return error(io, "invalid format %s for -d option", arg);

    // A number past the 32-bit range fails its field's test; it is quoted
    // as typed, since it may not fit a long either.
    if (!f[0].fits)
        return error(io, "invalid month %.*s in -d option", f[0].len,
                     f[0].text);
    if (f[0].value < 1 || f[0].value > 12)
        return error(io, "invalid month %ld in -d option", f[0].value);
    if (!f[1].fits)
        return error(io, "invalid day %.*s in -d option", f[1].len, f[1].text);
    if (f[1].value < 1 || f[1].value > 31)
        return error(io, "invalid day %ld in -d option", f[1].value);
    if (!f[2].fits)
        return error(io, "invalid year %.*s in -d option", f[2].len, f[2].text);
    if (f[2].value < 1 || f[2].value > maxyear)
        return error(io, "invalid year %ld in -d option", f[2].value);
    if (*s != '\0')
        return error(io, "invalid format %s for -d option", arg);
    if (int last = monthdays(f[2].value, f[0].value); f[1].value > last)
        return error(
            io, "invalid day %ld in -d option: month %ld of %ld has %d days",
            f[1].value, f[0].value, f[2].value, last);

    r->mo = static_cast<std::int32_t>(f[0].value);
    r->day = static_cast<std::int32_t>(f[1].value);
    r->yr = static_cast<std::int32_t>(f[2].value);
    if (r->yr < 1000) {
        // Beside data, on the error stream.
        text t{r->format == form::text ? io.out : io.err};
        lit(t, "WARNING: year ");
        num(t, f[2].value);
        lit(t, " in -d option is less than 1000; give all digits\n");
        emit(t);
    }
    return 0;
}

static bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The minutes of a zone, after its whole hours at *s: ":MM" (minutes
// below 60) or ".F" (a decimal fraction of an hour that makes a whole
// quarter hour: .25, .5, .75, or zeros), or nothing; *s is stepped past
// them.  Returns the minutes; -1 when they are refused, or quarters (-2)
// for a fraction that is well formed, with nothing after its digits, but
// no whole quarter hour (-5.30, read as hours, would be 5 h 18 min).
constexpr int quarters = -2;

static int zoneminutes(const char **s)
{
    const char *p = *s;
    int m = 0;
    if (p[0] == ':' && digit(p[1])) {
        // Held at 60 once past it, however many digits follow.
        for (p++; digit(*p); p++)
            m = m < 60 ? m * 10 + (*p - '0') : 60;
        if (m >= 60)
            return -1;
    } else if (p[0] == '.' && digit(p[1])) {
        // The tenths and hundredths of a quarter: .0, .25, .5, .75, and
        // nothing but zeros after them.
        int tenths = p[1] - '0';
        int hundredths = digit(p[2]) ? p[2] - '0' : 0;
        const char *q = p + (digit(p[2]) ? 3 : 2);
        bool zeros = true;
        for (; digit(*q); q++)
            zeros = zeros && *q == '0';
        int f = tenths * 10 + hundredths;
        if (!zeros || f % 25 != 0)
            return *q == '\0' ? quarters : -1;
        m = f * 60 / 100;
        p = q;
    }
    *s = p;
    return m;
}

// -z with a zone's name: the name checked against the database and kept
// in the request; its offset and abbreviation are those in force at the
// moment (setoffset), once the date and the time are known.
static int setzonename(const char *arg, const streams &io, request *r)
{
    constexpr const char *names =
        "a name of the time-zone database, such as Europe/Paris, "
        "America/New_York or UTC, or local";
    switch (zonecheck(arg)) {
    case zstat::ok:
        break;
    case zstat::unknown:
        return error(io, "invalid -z option %s: no such zone; give %s", arg,
                     names);
    case zstat::nodata:
        return error(io,
                     "cannot read -z option %s: the time-zone database is "
                     "missing (Debian: apt-get install tzdata)",
                     arg);
    default:
        return error(io, "invalid -z option %s: give %s", arg, names);
    }
    // zonecheck took no name longer than the room for it.
    std::strncpy(r->zone, arg, sizeof r->zone - 1);
    r->zone[sizeof r->zone - 1] = '\0';
    return 0;
}

int setzone(const char *arg, const streams &io, request *r)
{
    if ((arg[0] >= 'a' && arg[0] <= 'z') || (arg[0] >= 'A' && arg[0] <= 'Z'))
        return setzonename(arg, io, r);
    // Blanks, as "%d" skipped them; a sign; the hours, held past the
    // bound once there, however many digits follow; the minutes; and
    // nothing after them.
    const char *s = arg + std::strspn(arg, " \t\n\v\f\r");
    bool east = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    if (!digit(*s))
        return error(io, "invalid -z option %s", arg);
    int h = 0;
    for (; digit(*s); s++)
        h = h <= maxzone ? h * 10 + (*s - '0') : maxzone + 1;
    int m = zoneminutes(&s);
    if (m == quarters)
        return error(io,
                     "invalid -z option %s: decimal hours must make a whole "
                     "quarter hour (.25, .5, .75); H:MM writes hours and "
                     "minutes (5:30)",
                     arg);
    if (m < 0 || *s != '\0' || h * 60 + m > maxzone * 60)
        return error(io, "invalid -z option %s", arg);
    // The sign is the text's, not the hours', so that -0:30 is east.
    r->tz = east ? -h : h;
    r->tzm = east ? -m : m;
    r->label = givenlabel;
    return 0;
}

static int settime(const char *arg, const streams &io, request *r)
{
    // A clock text 12:30:45 becomes 12h30m45 for the hours reader; only
    // the first 19 characters take part.
    char buf[20];
    std::strncpy(buf, arg, sizeof buf);
    buf[sizeof buf - 1] = '\0';
    if (char *p = std::strchr(buf, ':')) {
        *p = 'h';
        if ((p = std::strchr(p + 1, ':')) != nullptr)
            *p = 'm';
    }
    float v;
    if (hms_str2float(buf, &v) != 0)
        return error(io, "invalid -t option %s", arg);
    float_to_3_longs(v, &r->time.u, &r->time.m, &r->time.s);
    return 0;
}

// A plain decimal number of -e and -r: digits, then a point and digits
// if at all; no sign, blank, exponent or other form that strtod would
// take.  Returns the end of the number with its value in *v, the double
// nearest the text, or nullptr when the text does not begin with one.
static const char *decimal(const char *s, double *v)
{
    const char *p = s;
    while (*p >= '0' && *p <= '9')
        p++;
    if (p == s)
        return nullptr;
    if (*p == '.') {
        const char *f = ++p;
        while (*p >= '0' && *p <= '9')
            p++;
        if (p == f)
            return nullptr;
    }
    // Only the characters just checked take part: the C locale's strtod
    // reads them as they stand and stops where they end.
    *v = std::strtod(s, nullptr);
    return p;
}

int setepoch(const char *arg, const streams &io, request *r)
{
    double v;
    const char *s = arg[0] == 'J' ? arg + 1 : arg;
    const char *end = decimal(s, &v);
    if (end == nullptr || *end != '\0' || v < minepoch || v > maxepoch)
        return error(io, "invalid -e option %s", arg);
    r->target.k = kind::catalogue;
    r->target.epoch = v;
    return 0;
}

int setair(const char *arg, const streams &io, request *r)
{
    double p = 0, t = r->observer.tc;
    const char *end = decimal(arg, &p);
    if (end != nullptr && *end == '/') {
        const char *s = end + 1;
        bool neg = *s == '-';
        if (*s == '-' || *s == '+')
            s++;
        end = decimal(s, &t);
        if (neg)
            t = -t;
    }
    if (end == nullptr || *end != '\0' || (p != 0 && p < minphpa) ||
        p > maxphpa || t < mintc || t > maxtc)
        return error(io,
                     "invalid -r option %s: pressure in hPa, %d to %d, or 0; "
                     "temperature in degrees C, %d to %d",
                     arg, static_cast<int>(minphpa), static_cast<int>(maxphpa),
                     static_cast<int>(mintc), static_cast<int>(maxtc));
    r->observer.phpa = p;
    r->observer.tc = t;
    r->observer.air = true;
    return 0;
}

// Offers a name that -b refused beside the others already held, nearest
// first: up to five names in *names, their distances in dist, *n of them.
// A name is placed after those as near; one further than the fifth, or
// not near at all (d < 0), is not held.
static void offer(const char *name, int d, const char *names[5], int dist[5],
                  int *n)
{
    if (d < 0 || (*n == 5 && d >= dist[4]))
        return;
    int at = *n < 5 ? (*n)++ : 4;
    while (at > 0 && dist[at - 1] > d) {
        names[at] = names[at - 1];
        dist[at] = dist[at - 1];
        --at;
    }
    names[at] = name;
    dist[at] = d;
}

int setbody(const char *arg, const streams &io, request *r)
{
    for (int i = 0; i < nbodies; i++) {
        const char *a = arg, *n = bodynames[i];
        while (*n != '\0' && (*a == *n || *a == *n - 'a' + 'A'))
            a++, n++;
        if (*a == '\0' && *n == '\0') {
            r->target.k = kind::body;
            r->target.b = static_cast<body>(i);
            r->name = arg;
            return 0;
        }
    }
    if (int star = findname(arg); star >= 0) {
        r->target.k = kind::star;
        r->target.star = star;
        r->name = arg;
        return 0;
    }

    // The names nearest to it, the bodies' and the catalogue's, a body
    // before a catalogue name as near; without any, the bodies' list.
    const char *names[5];
    int dist[5], n = 0;
    for (const char *b : bodynames)
        offer(b, closeness(arg, b), names, dist, &n);
    int near[5];
    int nnear = nearest(arg, near);
    for (int i = 0; i < nnear; i++) {
        const char *c = catname_text(near[i]);
        offer(c, closeness(arg, c), names, dist, &n);
    }
    if (n == 0)
        return error(io, "invalid -b option %s: not %s", arg, bodylist.data());
    // Each name at most maxname characters, as the catalogue's are.
    char list[5 * (maxname + 2)];
    std::size_t len = 0;
    for (int i = 0; i < n; i++) {
        const char *sep = i == 0 ? "" : ", ";
        std::size_t ns = std::strlen(sep);
        std::size_t nn =
            std::min(std::strlen(names[i]), static_cast<std::size_t>(maxname));
        std::memcpy(list + len, sep, ns);
        std::memcpy(list + len + ns, names[i], nn);
        len += ns + nn;
    }
    list[len] = '\0';
    return error(io, "invalid -b option %s: no such body or star; nearest: %s",
                 arg, list);
}

// -l takes no argument.
static int setlist(const char *, const streams &, request *r)
{
    r->list = true;
    return 0;
}

// -i: the file is opened once the command line is read whole.
static int setinput(const char *arg, const streams &, request *r)
{
    r->input = arg;
    return 0;
}

// -w takes no argument.
static int setriseset(const char *, const streams &, request *r)
{
    r->riseset = true;
    return 0;
}

// -n takes no argument.
static int setnext(const char *, const streams &, request *r)
{
    r->next = true;
    return 0;
}

// -c: the count of moments, a plain whole number from 1 to maxcount.
static int setcount(const char *arg, const streams &io, request *r)
{
    std::int64_t n = 0;
    const char *p = arg;
    for (; digit(*p) && n <= maxcount; p++)
        n = n * 10 + (*p - '0');
    if (p == arg || *p != '\0' || n < 1 || n > maxcount)
        return error(io, "invalid -c option %s: a count of moments, 1 to %d",
                     arg, static_cast<int>(maxcount));
    r->count = static_cast<std::int32_t>(n);
    return 0;
}

// -s: the step between moments, a plain decimal number and its unit, s,
// m, h or d, that makes a whole number of seconds, more than none and at
// most maxstepdays.  The number is read digit by digit, so that 0.1m is
// six seconds exactly.
static int setstep(const char *arg, const streams &io, request *r)
{
    constexpr std::int64_t most = maxstepdays * 86400;
    std::int64_t whole = 0, frac = 0, scale = 1;
    const char *p = arg;
    for (; digit(*p) && whole <= most; p++)
        whole = whole * 10 + (*p - '0');
    bool number = p != arg;
    if (number && *p == '.') {
        const char *f = ++p;
        for (; digit(*p) && p - f < maxstepdigits; p++) {
            frac = frac * 10 + (*p - '0');
            scale *= 10;
        }
        while (*p == '0')  // zeros beyond the digits read change nothing
            p++;
        number = p != f;
    }
    std::int64_t unit = 0;
    switch (number && p[1] == '\0' ? *p : '\0') {
    case 's':
        unit = 1;
        break;
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86400;
        break;
    default:
        return error(io,
                     "invalid -s option %s: a number and its unit, s, m, h "
                     "or d (10m, 1.5h, 1d)",
                     arg);
    }
    // whole * unit and frac * unit stay below 2^63: whole is held just past
    // most, frac below 10^9.
    std::int64_t secs = whole * unit + frac * unit / scale;
    if (frac * unit % scale != 0)
        return error(io, "invalid -s option %s: the step must be whole seconds",
                     arg);
    if (secs <= 0 || secs > most)
        return error(io,
                     "invalid -s option %s: the step must be more than 0 and "
                     "at most %ld days",
                     arg, static_cast<long>(maxstepdays));
    r->step = secs;
    return 0;
}

// The forms of -f, in the order of form.
constexpr const char *forms[] = {"text", "csv", "json"};

static bool readform(const char *arg, form *f)
{
    for (std::size_t i = 0; i < std::size(forms); i++)
        if (std::strcmp(arg, forms[i]) == 0) {
            *f = static_cast<form>(i);
            return true;
        }
    return false;
}

// -f: the form of the output.
static int setformat(const char *arg, const streams &io, request *r)
{
    if (!readform(arg, &r->format))
        return error(io, "invalid -f option %s: text, csv or json", arg);
    return 0;
}

// A sexagesimal option: its reader, the triple of the request that it
// fills, where the value as read is kept (for -R and -D, which the full
// model takes unrounded), and the range the value must lie in (none for
// the right ascension, whose reader has its own bound).
struct sexa {
    int (*read)(const char *, float *);
    triple request::*t;
    float request::*v;  // or nullptr
    float bound;        // |value| at most this; 0 for no range test
};

// clang-format off
constexpr sexa ra = {hms_str2float, &request::ra, &request::rahours, 0};
constexpr sexa dec = {dms_str2float, &request::dec, &request::decdegrees, 90};
constexpr sexa lat = {dms_str2float, &request::lat, nullptr, 90};
constexpr sexa lon = {dms_str2float, &request::lon, nullptr, 180};
// clang-format on

static int setsexa(const sexa &o, char letter, const char *arg,
                   const streams &io, request *r)
{
    float v;
    if (o.read(arg, &v) != 0)
        return error(io, "invalid -%c option %s", letter, arg);
    // The bounds are exact in single precision; a value on one passes.
    if (o.bound != 0 && (v < -o.bound || v > o.bound))
        return error(io, "-%c option %s must be between -%d and %d degrees",
                     letter, arg, static_cast<int>(o.bound),
                     static_cast<int>(o.bound));
    triple &t = r->*o.t;
    float_to_3_longs(v, &t.u, &t.m, &t.s);
    if (o.v != nullptr)
        r->*o.v = v;
    return 0;
}

// The option already seen that cannot go with c: -b and any of -R, -D
// and -e.  Returns its letter, or 0.
static int clash(const bool *seen, int c)
{
    constexpr char object[] = {'R', 'D', 'e'};
    const char *end = std::end(object);
    auto given = [seen](char o) { return seen[static_cast<unsigned char>(o)]; };
    if (c == 'b') {
        const char *o = std::find_if(std::begin(object), end, given);
        return o == end ? 0 : *o;
    }
    if (std::find(std::begin(object), end, c) != end && given('b'))
        return 'b';
    return 0;
}

// Every option: its letter, whether a run needs it, whether it takes an
// argument, and either the reader of its argument or the sexagesimal value
// that the argument gives.  The scanner knows the options by these letters
// alone, and initopts hands each argument to its reader.
struct option {
    char letter;
    bool required;
    bool argument;
    int (*set)(const char *arg, const streams &io, request *r);
    const sexa *value;
};

// clang-format off
constexpr option options[] = {
    {'R', true, true, nullptr, &ra},
    {'D', true, true, nullptr, &dec},
    {'d', false, true, setdate, nullptr},
    {'t', false, true, settime, nullptr},
    {'z', false, true, setzone, nullptr},
    {'a', false, true, nullptr, &lat},
    {'o', false, true, nullptr, &lon},
    {'e', false, true, setepoch, nullptr},
    {'r', false, true, setair, nullptr},
    {'b', false, true, setbody, nullptr},
    {'w', false, false, setriseset, nullptr},
    {'n', false, false, setnext, nullptr},
    {'l', false, false, setlist, nullptr},
    {'h', false, false, nullptr, nullptr},
    {'c', false, true, setcount, nullptr},
    {'s', false, true, setstep, nullptr},
    {'f', false, true, setformat, nullptr},
    {'i', false, true, setinput, nullptr},
};
// clang-format on

static_assert(std::count_if(std::begin(options), std::end(options),
                            [](const option &o) { return o.required; }) == 2,
              "initopts names at most two missing options");

// The letters of the options that take an argument (argument true), or
// of those that take none, in the order of the table, as one string.
constexpr auto lettersof(bool argument)
{
    std::array<char, sizeof options / sizeof options[0] + 1> s{};
    std::size_t i = 0;
    for (const option &o : options)
        if (o.argument == argument)
            s[i++] = o.letter;
    return s;
}
constexpr auto letters = lettersof(true);
constexpr auto flags = lettersof(false);

// The letters of the options that a run needs, in the order of the
// table: -R and -D.
constexpr std::array<char, 2> requiredletters()
{
    std::array<char, 2> s{};
    std::size_t i = 0;
    for (const option &o : options)
        if (o.required)
            s[i++] = o.letter;
    return s;
}
constexpr auto required = requiredletters();

constinit const char *const optletters = letters.data();
constinit const char *const flagletters = flags.data();

// The kind of every byte as a letter, from the table of the options.
constexpr std::array<letterkind, 256> kindsof()
{
    std::array<letterkind, 256> k{};
    for (const option &o : options)
        k[static_cast<unsigned char>(o.letter)] =
            o.argument ? letterkind::argument : letterkind::flag;
    return k;
}
constexpr auto kinds = kindsof();

letterkind kindof(unsigned char c)
{
    return kinds[c];
}

static const option *findoption(int c)
{
    const option *o =
        std::find_if(std::begin(options), std::end(options),
                     [c](const option &k) { return k.letter == c; });
    return o == std::end(options) ? nullptr : o;
}

// -l lists the names and goes with no other option: the option already
// seen that cannot go with option c for that reason, the first of the
// table, or 0.  The scanner's '?' is none.
static int besidelist(const bool *seen, int c)
{
    auto given = [seen](char o) { return seen[static_cast<unsigned char>(o)]; };
    if (findoption(c) == nullptr)
        return 0;
    if (c != 'l')
        return given('l') ? 'l' : 0;
    for (const option &o : options)
        if (o.letter != 'l' && given(o.letter))
            return o.letter;
    return 0;
}

// The form that -f asks for, looked up before the options are read, so
// that the year warning of -d goes to the error stream when the output is
// data.  The scanner is run without its diagnostics; what it would say, the
// reading proper says.
static form peekform(int argc, char **argv, const streams &io)
{
    streams quiet{io.out, nullptr, io.prog};
    int ind = 1, pos = 0, c;
    const char *arg = nullptr;
    form f = form::text;
    while ((c = scanopt(argc, argv, quiet, &ind, &pos, &arg)) != -1 && c != '?')
        if (c == 'f' && !readform(arg, &f))
            f = form::text;
    return f;
}

int readopt(int c, const char *arg, const streams &io, request *r, bool *seen)
{
    // A repeated option is reported as such before its argument is
    // looked at.
    if (seen[c])
        return error(io, "option -%c is used multiple times", c);
    seen[c] = true;
    // -b names the object that -R and -D (with -e) would give; -l goes
    // alone.
    int other = clash(seen, c);
    if (other == 0)
        other = besidelist(seen, c);
    if (other != 0)
        return error(io, "option -%c cannot be used with -%c", c, other);

    const option *o = findoption(c);
    if (o == nullptr)
        return usage(io);
    return o->value != nullptr ? setsexa(*o->value, o->letter, arg, io, r)
                               : o->set(arg, io, r);
}

int closeopts(const bool *seen, const streams &io)
{
    // A table needs both its count and its step (with -i, once a line's
    // options have joined the command line's).
    auto given = [seen](char o) { return seen[static_cast<unsigned char>(o)]; };
    if (given('c') != given('s') && !given('i'))
        return error(io, "option -%c needs -%c", given('c') ? 'c' : 's',
                     given('c') ? 's' : 'c');

    // -R and -D are needed unless -b names the object, -l asks for the
    // names alone, or -i reads requests whose lines may give them: the
    // ones missing are named, then the usage text follows.
    if (given('b') || given('l') || given('i'))
        return 0;
    char missing[2] = {};
    int count = 0;
    for (char o : required)
        if (!given(o))
            missing[count++] = o;
    if (count == 0)
        return 0;
    // The message is said, and the run ends with the usage text's status.
    constexpr const char *instead = "(or -b with a name in their place)";
    if (count == 1)
        (void)error(io, "missing option -%c %s", missing[0], instead);
    else
        (void)error(io, "missing options -%c and -%c %s", missing[0],
                    missing[1], instead);
    return usage(io);
}

int initopts(int argc, char **argv, const streams &io, request *r)
{
    bool seen[256] = {};
    int ind = 1, pos = 0;
    const char *arg = nullptr;
    int c;

    r->format = peekform(argc, argv, io);

    while ((c = scanopt(argc, argv, io, &ind, &pos, &arg)) != -1) {
        // -h, --help and --version print what they ask, and the run
        // ends there.
        if (c == 'h')
            return help(io);
        if (c == versionword)
            return showversion(io);
        if (int status = readopt(c, arg, io, r, seen); status != 0)
            return status;
    }
    return closeopts(seen, io);
}

}  // namespace skyfix
