// The whole command line in one process: the fuzz bytes after the first
// are the words after the invoked name, split at NUL bytes; bit 0 of the
// first byte sets POSIXLY_CORRECT for the first run of two, which must
// not matter.  Every run either ends with status 0,
// an empty error stream and the five report lines in their fixed shape
// (after at most the year warning), with -w the day's line after them and
// for the Sun its twilight's, with -n the next events' line after those
// and for the Sun the next twilights', and with -w or -n for the Moon its
// phase's last; or with status 1, the output stream
// holding nothing but the year warning and the usage text, and the error
// stream one line saying why: one line end, and no control byte of the
// words in it, nor any byte that is not printable UTF-8, but escaped.
// With -c the reports of its moments one after another; with -f csv a
// header and a row a moment, with -f json an object a line, each parsed,
// a failed request's row holding its error alone, and the error stream a
// line for each failure.  With -l alone, status 0, an empty error stream and the list of names
// that -l printed when the fuzzer began; with -h, --help or --version,
// status 0 and what they print, if reached.  Run twice in the same second, the same words give the same bytes:
// nothing of one run leaks into the next.  And a flag that shares its word with the options
// after it (-wb sun) does as it does in a word of its own (-w -b sun).
// The file of -i is made one that does not exist, whatever the words
// named: a run with -i then ends with status 1 and one line, unless -h,
// --help or --version was reached first (a file's lines have a target of
// their own, fuzz_lines).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "astro/catalogue.hpp"
#include "driver/run.hpp"
#include "golden.hpp"
#include "harness.hpp"
#include "input/input.hpp"

namespace {

// The usage text when invoked as skyfix, read once before the first run;
// and the list of -l, taken from one run before the first.
std::string usage, listed;

// The file that every -i is given: none such.
const std::string nofile = "/nonexistent/skyfix-fuzz-requests";

// What --version prints.
const std::string version = "skyfix 2.0\n";

// The bodies of -b, in the order of the options' table.
const char *const bodies[] = {"sun",     "moon",   "mercury", "venus",  "mars",
                              "jupiter", "saturn", "uranus",  "neptune"};

// The words a report chooses among.
const char *const months[] = {
    "January", "February",  "March",   "April",    "May",      "June", "July",
    "August",  "September", "October", "November", "December", nullptr};
const char *const labels[] = {"(CST)", "(CDT)", "   ", nullptr};
const char *const norths[] = {"north", "south", nullptr};
const char *const wests[] = {"west", "east", nullptr};
const char *const signs[] = {"+", "-", nullptr};

// A cursor over one stream's text; each step matches a piece and moves on,
// or fails and leaves the whole match failed.
struct cursor {
    const char *p;
    bool ok = true;

    void lit(const char *s)
    {
        std::size_t n = std::strlen(s);
        if (ok && std::strncmp(p, s, n) == 0)
            p += n;
        else
            ok = false;
    }

    // One of the texts of a list ending in nullptr; returns its index.
    int oneof(const char *const *list)
    {
        for (int i = 0; ok && list[i] != nullptr; i++) {
            std::size_t n = std::strlen(list[i]);
            if (std::strncmp(p, list[i], n) == 0) {
                p += n;
                return i;
            }
        }
        ok = false;
        return -1;
    }

    // An integer from lo to hi, exactly as fmt ("%ld", "%2ld", "%02ld",
    // "%3ld") prints it.
    long num(const char *fmt, long lo, long hi)
    {
        if (!ok)
            return 0;
        const char *s = p;
        while (*s == ' ')
            s++;
        const char *d = s;
        while (*s >= '0' && *s <= '9')
            s++;
        if (s == d || s - d > 9) {
            ok = false;
            return 0;
        }
        long v = std::strtol(d, nullptr, 10);
        std::string back = fuzz::format(fmt, v);
        if (v < lo || v > hi ||
            back != std::string(p, static_cast<std::size_t>(s - p))) {
            ok = false;
            return 0;
        }
        p = s;
        return v;
    }

    // A zone's abbreviation as the time-zone database gives it, in
    // parentheses: letters, digits, '+' or '-', one to ten of them.
    void abbreviation()
    {
        lit("(");
        const char *s = p;
        while (ok && p - s < 10 &&
               (std::isalnum(static_cast<unsigned char>(*p)) || *p == '+' ||
                *p == '-'))
            p++;
        ok = ok && p > s;
        lit(")");
    }

    // Units, minutes and seconds as the report writes a triple: units
    // from 0 to top as ufmt prints them, minutes and seconds 0 to 59 as
    // mfmt does, each closed by its mark of marks ("hms" or "o'\""), the
    // first two followed by a blank.
    void triple(const char *ufmt, long top, const char *mfmt, const char *marks)
    {
        num(ufmt, 0, top);
        lit((std::string(1, marks[0]) + " ").c_str());
        num(mfmt, 0, 59);
        lit((std::string(1, marks[1]) + " ").c_str());
        num(mfmt, 0, 59);
        lit(std::string(1, marks[2]).c_str());
    }

    // A time triple and a signed angle, as the last two lines begin: the
    // time's words, its hours (0 to top), the angle's words, its sign and
    // degrees.
    void timeandangle(const char *time, long top, const char *angle)
    {
        lit(time);
        triple("%2ld", top, "%2ld", "hms");
        lit(angle);
        oneof(signs);
        triple("%2ld", 90, "%2ld", "o'\"");
    }

    // The Julian date as "%f" prints it.
    void julian()
    {
        if (*p == '-')
            p++;
        const char *d = p;
        while (*p >= '0' && *p <= '9')
            p++;
        ok = ok && p > d && (p - d == 1 || *d != '0');
        lit(".");
        for (int i = 0; i < 6 && ok; i++, p++)
            ok = *p >= '0' && *p <= '9';
    }
};

// The options of a command line as the scanner takes them: each
// option's letter with its argument, or the first word that is no option
// (ok false there, and nothing after it looked at); and the index of each
// word that holds options, with the place in it of each flag that shares
// its word with a letter after it.
struct scanned {
    bool ok = true;
    std::string letters;            // in the order given
    std::vector<std::string> args;  // "" for a flag
    std::vector<std::pair<std::size_t, std::size_t>> grouped;
    // Where each argument of -i stands: its word, and its first byte
    // there (0 for a word of its own).
    std::vector<std::pair<std::size_t, std::size_t>> files;

    bool has(char c) const
    {
        return letters.find(c) != std::string::npos;
    }
    const std::string &arg(char c) const
    {
        return args[letters.find(c)];
    }
};

scanned scan(const std::vector<std::string> &words)
{
    // The letters with an argument, and the flags.
    const std::string witharg = "RDdtzaoerbcsfi", flags = "wlhn";
    scanned s;
    for (std::size_t i = 1; i < words.size() && s.ok; i++) {
        const std::string &w = words[i];
        if (w == "--") {
            s.ok = i + 1 == words.size();
            break;
        }
        // --help is -h; --version is taken as the letter V, which no
        // option has.
        if (w == "--help" || w == "--version") {
            s.letters += w == "--help" ? 'h' : 'V';
            s.args.emplace_back();
            continue;
        }
        if (w.size() < 2 || w[0] != '-' || w[1] == '-') {
            s.ok = false;
            break;
        }
        for (std::size_t p = 1; p < w.size(); p++) {
            char c = w[p];
            if (flags.find(c) != std::string::npos) {
                s.letters += c;
                s.args.emplace_back();
                if (p + 1 < w.size())
                    s.grouped.emplace_back(i, p);
                continue;
            }
            if (witharg.find(c) == std::string::npos) {
                s.ok = false;
                break;
            }
            s.letters += c;
            if (p + 1 < w.size()) {
                s.args.push_back(w.substr(p + 1));
                if (c == 'i')
                    s.files.emplace_back(i, p + 1);
            } else if (i + 1 < words.size()) {
                s.args.push_back(words[++i]);
                if (c == 'i')
                    s.files.emplace_back(i, 0);
            } else {
                s.ok = false;
            }
            break;
        }
    }
    return s;
}

// The words with the first flag that shares its word, at place p of word
// i, given a word of its own: "-wb" becomes "-w" "-b".  A flag before
// "-" is left: "-w-" is no "-w" "--".
bool split(std::vector<std::string> *words, std::size_t i, std::size_t p)
{
    std::string &w = (*words)[i];
    if (w[p + 1] == '-')
        return false;
    std::string rest = "-" + w.substr(p + 1);
    w.erase(p + 1);
    words->insert(words->begin() + static_cast<long>(i) + 1, rest);
    return true;
}

// A local time of the day, "HH:MM:SS" from 00:00:00 to 24:00:00, as
// seconds.
long clock(cursor &c)
{
    long h = c.num("%02ld", 0, 24);
    c.lit(":");
    long m = c.num("%02ld", 0, 59);
    c.lit(":");
    long s = c.num("%02ld", 0, 59);
    long t = h * 3600 + m * 60 + s;
    c.ok = c.ok && t <= 86400;
    return t;
}

// A signed angle "+DDo MM' SS\"" of at most 90 degrees, as degrees.
double angle(cursor &c)
{
    int sign = c.oneof(signs) == 1 ? -1 : 1;
    long d = c.num("%2ld", 0, 90);
    c.lit("o ");
    long m = c.num("%2ld", 0, 59);
    c.lit("' ");
    long s = c.num("%2ld", 0, 59);
    c.lit("\"");
    long v = d * 3600 + m * 60 + s;  // arcseconds
    c.ok = c.ok && v <= 90 * 3600;
    return sign * static_cast<double>(v) / 3600;
}

// The sixth line, -w's: "up all day" or "below the horizon all day" when
// the object neither rises nor sets; its risings, transits ("transit
// HH:MM:SS at +DDo MM' SS\"") and settings in time order, risings and
// settings taking turns, at most two transits; then "no rising", "no
// transit", "no setting" for each that the day lacks while another
// happens; four blanks between the items.  An object up all day is above
// the horizon at its transit (within the horizon's depth, under 3 degrees
// however thick the air), one below it all day is not (within the
// refraction of the air given).  *up: it was up all day.
bool day(cursor &c, bool *up)
{
    const char *const states[] = {"up all day", "below the horizon all day",
                                  nullptr};
    const char *const events[] = {"rises ", "sets ", "transit ", nullptr};
    const char *const lacks[] = {"no rising", "no transit", "no setting",
                                 nullptr};
    int state = -1;
    if (std::strncmp(c.p, "up ", 3) == 0 || std::strncmp(c.p, "below", 5) == 0)
        state = c.oneof(states);
    *up = state == 0;
    int rises = 0, sets = 0, transits = 0, last = -1, lastlack = -1;
    bool lacked[3] = {};
    long when = 0;
    bool first = state < 0;
    while (c.ok && *c.p != '\n') {
        if (!first)
            c.lit("    ");
        first = false;
        if (std::strncmp(c.p, "no ", 3) == 0) {
            int k = c.oneof(lacks);
            c.ok = c.ok && k > lastlack;
            lastlack = k;
            if (c.ok)
                lacked[k] = true;
            continue;
        }
        c.ok = c.ok && lastlack < 0;
        int k = c.oneof(events);
        long t = clock(c);
        c.ok = c.ok && t >= when;
        when = t;
        if (k == 2) {
            transits++;
            c.lit(" at ");
            double a = angle(c);
            c.ok = c.ok && (state != 0 || a > -3) && (state != 1 || a < 2);
            continue;
        }
        c.ok = c.ok && k != last;  // risings and settings take turns
        last = k;
        (k == 0 ? rises : sets)++;
    }
    bool crossed = rises + sets > 0;
    c.ok = c.ok && (state < 0) == crossed && transits <= 2;
    c.ok = c.ok && (lacked[0] == (crossed && rises == 0)) &&
           (lacked[1] == (transits == 0)) &&
           (lacked[2] == (crossed && sets == 0));
    c.lit("\n");
    return c.ok;
}

// The seventh line, the Sun's twilight: "twilight: civil ..., nautical
// ..., astronomical ...", each " all night", " none", or its " begins
// HH:MM:SS" and " ends HH:MM:SS" taking turns in time order.  A Sun that
// stays above a depth stays above the deeper ones; one that stays below,
// below the shallower; up all day, it stays above -6 degrees.
bool twilight(cursor &c, bool up)
{
    const char *const names[] = {"civil", "nautical", "astronomical"};
    const char *const kinds[] = {" all night", " none", nullptr};
    const char *const turns[] = {" begins ", " ends ", nullptr};
    c.lit("twilight:");
    int prev = -1;  // the state of the depth before: 0 above, 1 below
    for (int j = 0; j < 3; j++) {
        c.lit(j == 0 ? " " : ", ");
        c.lit(names[j]);
        int state = -1;
        if (std::strncmp(c.p, " all", 4) == 0 ||
            std::strncmp(c.p, " none", 5) == 0) {
            state = c.oneof(kinds);
        } else {
            int last = -1;
            long when = 0;
            do {
                int k = c.oneof(turns);
                c.ok = c.ok && k != last;
                last = k;
                long t = clock(c);
                c.ok = c.ok && t >= when;
                when = t;
            } while (c.ok && (std::strncmp(c.p, " begins", 7) == 0 ||
                              std::strncmp(c.p, " ends", 5) == 0));
        }
        c.ok = c.ok && (prev != 0 || state == 0) &&
               (state != 1 || j == 0 || prev == 1);
        c.ok = c.ok && (j > 0 || !up || state == 0);
        prev = state;
    }
    c.lit("\n");
    return c.ok;
}

// A moment ahead, "M/D/Y HH:MM:SS" (month and day unpadded, the year in
// full, the time below 24:00:00), as a count of seconds that grows with
// it.
long long when(cursor &c)
{
    long mo = c.num("%ld", 1, 12);
    c.lit("/");
    long dy = c.num("%ld", 1, 31);
    c.lit("/");
    long yr = c.num("%ld", 1, skyfix::maxyear + 1);
    c.lit(" ");
    long t = clock(c);
    c.ok = c.ok && t < 86400;
    return ((static_cast<long long>(yr) * 12 + mo) * 32 + dy) * 86400 + t;
}

// What follows an event not found: " within a year", or " by the end of
// 3000" when the search met the full model's last year.
void notfound(cursor &c)
{
    const char *const ends[] = {" within a year", " by the end of 3000",
                                nullptr};
    c.oneof(ends);
}

// The line of -n: "next:", then the rising ("rises D T"), the transit
// ("transit D T at +DDo MM' SS\"") and the setting ("sets D T") found, in
// time order, then those not found ("no rising within a year" and the
// like) in that order, four blanks between them.  When it neither rises
// nor sets, " up all year" or " below the horizon all year" (" ... to the
// end of 3000") stands first in place of both, and only the transit
// follows.
bool nextline(cursor &c)
{
    c.lit("next:");
    bool neither = std::strncmp(c.p, " up ", 4) == 0 ||
                   std::strncmp(c.p, " below ", 7) == 0;
    if (neither) {
        const char *const states[] = {" up", " below the horizon", nullptr};
        const char *const spans[] = {" all year", " to the end of 3000",
                                     nullptr};
        c.oneof(states);
        c.oneof(spans);
    }
    const char *const found[] = {"rises ", "transit ", "sets ", nullptr};
    const char *const lacks[] = {"no rising", "no transit", "no setting",
                                 nullptr};
    bool seen[3] = {};
    int lastlack = -1, items = 0;
    long long last = 0;
    while (c.ok && *c.p != '\n') {
        c.lit(items == 0 && !neither ? " " : "    ");
        items++;
        if (std::strncmp(c.p, "no ", 3) == 0) {
            int k = c.oneof(lacks);
            notfound(c);
            c.ok = c.ok && k > lastlack && !seen[k];
            lastlack = k;
            if (c.ok)
                seen[k] = true;
            continue;
        }
        int k = c.oneof(found);
        long long t = when(c);
        c.ok = c.ok && lastlack < 0 && !seen[k] && t >= last;
        last = t;
        if (c.ok)
            seen[k] = true;
        if (k == 1) {
            c.lit(" at ");
            angle(c);
        }
    }
    c.ok = c.ok && items == (neither ? 1 : 3) && seen[1] &&
           (neither || (seen[0] && seen[2]));
    c.lit("\n");
    return c.ok;
}

// The Moon's line, last with -w or -n: "moon: P.P% lit, NAME; " and four
// principal phases, each following the one before in the cycle new, first
// quarter, full, last quarter: "PHASE M/D/YYYY HH:MM:SS" in time order,
// or from one on, "PHASE after 3000".  The name is a principal phase's,
// the next one or the one before it, or else the stretch that leads to
// the next.
bool moonline(cursor &c)
{
    const char *const names[] = {
        "new",  "waxing crescent", "first quarter", "waxing gibbous",
        "full", "waning gibbous",  "last quarter",  "waning crescent",
        nullptr};
    const char *const quarters[] = {"new", "first quarter", "full",
                                    "last quarter", nullptr};
    c.lit("moon: ");
    long whole = c.num("%ld", 0, 100);
    c.lit(".");
    long tenth = c.num("%ld", 0, 9);
    c.ok = c.ok && whole * 10 + tenth <= 1000;
    c.lit("% lit, ");
    int name = c.oneof(names);
    c.lit("; ");
    int first = -1, prev = -1;
    bool after = false;
    long when[4] = {};  // year, month, day, seconds of the last one found
    for (int j = 0; j < 4 && c.ok; j++) {
        if (j > 0)
            c.lit(", ");
        int q = c.oneof(quarters);
        c.ok = c.ok && (j == 0 || q == (prev + 1) % 4);
        if (j == 0)
            first = q;
        prev = q;
        if (std::strncmp(c.p, " after", 6) == 0) {
            c.lit(" after 3000");
            after = true;
            continue;
        }
        c.ok = c.ok && !after;
        c.lit(" ");
        long at[4];
        at[1] = c.num("%ld", 1, 12);
        c.lit("/");
        at[2] = c.num("%ld", 1, 31);
        c.lit("/");
        at[0] = c.num("%ld", 1000, 3001);
        c.lit(" ");
        at[3] = clock(c);
        c.ok = c.ok && at[3] < 86400 &&
               (j == 0 ||
                std::lexicographical_compare(std::begin(when), std::end(when),
                                             std::begin(at), std::end(at)));
        std::copy(std::begin(at), std::end(at), std::begin(when));
    }
    c.ok = c.ok && name >= 0 && first >= 0 &&
           (name % 2 == 0 ? name / 2 == first || name / 2 == (first + 3) % 4
                          : (name + 1) / 2 % 4 == first);
    c.lit("\n");
    return c.ok;
}

// The Sun's second line of -n: "next twilight: civil ..., nautical ...,
// astronomical ...", each " all year", " to the end of 3000", " none"
// with what follows one not found, or its end (" ends D T") and beginning
// (" begins D T") found in time order, then the one not found (" no end",
// " no beginning", with what follows one not found).
bool nexttwilight(cursor &c)
{
    const char *const names[] = {"civil", "nautical", "astronomical"};
    c.lit("next twilight:");
    for (int j = 0; j < 3; j++) {
        c.lit(j == 0 ? " " : ", ");
        c.lit(names[j]);
        if (std::strncmp(c.p, " all year", 9) == 0) {
            c.lit(" all year");
            continue;
        }
        if (std::strncmp(c.p, " to the end", 11) == 0) {
            c.lit(" to the end of 3000");
            continue;
        }
        if (std::strncmp(c.p, " none", 5) == 0) {
            c.lit(" none");
            notfound(c);
            continue;
        }
        bool seen[2] = {}, lacked = false;
        long long last = 0;
        for (int i = 0; i < 2 && c.ok; i++) {
            int k;
            if (std::strncmp(c.p, " no ", 4) == 0) {
                const char *const lacks[] = {" no end", " no beginning",
                                             nullptr};
                k = c.oneof(lacks);
                notfound(c);
                lacked = true;
            } else {
                const char *const turns[] = {" ends ", " begins ", nullptr};
                k = c.oneof(turns);
                long long t = when(c);
                c.ok = c.ok && !lacked && t >= last;
                last = t;
            }
            c.ok = c.ok && k >= 0 && !seen[k];
            if (c.ok)
                seen[k] = true;
        }
    }
    c.lit("\n");
    return c.ok;
}

// The report's lines: five, with -w the day's after them, and for the Sun
// its twilight's, then with -n the next events', and for the Sun the next
// twilights', and for the Moon with -w or -n its phase's; the year of
// line 2 goes to *year.
bool report(const std::string &text, long *year, bool w, bool n, bool sun,
            bool moon, bool named)
{
    cursor c{text.c_str()};
    c.lit(golden::versionline.c_str());

    c.lit(" Date:  ");
    c.oneof(months);
    c.lit(" ");
    c.num("%ld", 1, 31);
    c.lit(", ");
    *year = c.num("%ld", 1, skyfix::maxyear);
    c.lit("   Time: ");
    c.num("%02ld", 0, 24);
    c.lit(":");
    c.num("%02ld", 0, 59);
    c.lit(":");
    c.num("%02ld", 0, 59);
    c.lit(" ");
    if (named)
        c.abbreviation();
    else
        c.oneof(labels);
    c.lit("   Julian date: ");
    c.julian();
    c.lit("\n");

    c.lit(" Place: ");
    c.triple("%ld", 90, "%ld", "o'\"");
    c.lit(" ");
    c.oneof(norths);
    c.lit(" latitude, ");
    c.triple("%ld", 180, "%ld", "o'\"");
    c.lit(" ");
    c.oneof(wests);
    c.lit(" longitude\n");

    c.timeandangle("right ascension = ", 24, "    declination = ");
    c.lit("\n");

    c.timeandangle("hour angle = ", 23, "    altitude = ");
    c.lit("   azimuth = ");
    c.triple("%3ld", 359, "%2ld", "o'\"");
    c.lit("\n");
    bool up = false;
    if (w && c.ok)
        day(c, &up);
    if (w && sun && c.ok)
        twilight(c, up);
    if (n && c.ok)
        nextline(c);
    if (n && sun && c.ok)
        nexttwilight(c);
    if ((w || n) && moon && c.ok)
        moonline(c);
    return c.ok && c.p == text.c_str() + text.size();
}

// One line of comma-separated values: its fields, quoted ones unquoted;
// false when a quote is out of place.
bool csvline(const std::string &line, std::vector<std::string> *fields)
{
    fields->clear();
    std::string f;
    std::size_t i = 0;
    while (true) {
        f.clear();
        if (i < line.size() && line[i] == '"') {
            for (i++;; i++) {
                if (i >= line.size())
                    return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        f += '"';
                        i++;
                        continue;
                    }
                    i++;
                    break;
                }
                f += line[i];
            }
        } else {
            while (i < line.size() && line[i] != ',') {
                if (line[i] == '"')
                    return false;
                f += line[i++];
            }
        }
        fields->push_back(f);
        if (i == line.size())
            return true;
        if (line[i] != ',')
            return false;
        i++;
    }
}

// One JSON object of string keys and values that are strings, numbers or
// null, as skyfix writes them; its keys, and whether it holds "error".
bool jsonline(const std::string &line, std::vector<std::string> *keys)
{
    keys->clear();
    const char *p = line.c_str(), *end = p + line.size();
    auto string = [&](std::string *out) {
        if (p >= end || *p != '"')
            return false;
        for (p++; p < end && *p != '"'; p++) {
            if (static_cast<unsigned char>(*p) < 0x20)
                return false;
            if (*p == '\\') {
                p++;
                if (p >= end || std::strchr("\"\\u", *p) == nullptr)
                    return false;
                if (*p == 'u') {
                    if (end - p < 5)
                        return false;
                    for (int k = 1; k <= 4; k++)
                        if (!std::isxdigit(static_cast<unsigned char>(p[k])))
                            return false;
                    p += 4;
                    continue;
                }
            }
            if (out != nullptr)
                *out += *p;
        }
        if (p >= end)
            return false;
        p++;
        return true;
    };
    if (p >= end || *p++ != '{')
        return false;
    while (p < end && *p != '}') {
        if (!keys->empty() && *p++ != ',')
            return false;
        std::string key;
        if (!string(&key) || p >= end || *p++ != ':')
            return false;
        keys->push_back(key);
        if (p < end && *p == '"') {
            if (!string(nullptr))
                return false;
        } else if (end - p >= 4 && std::strncmp(p, "null", 4) == 0) {
            p += 4;
        } else {
            char *after;
            std::strtod(p, &after);
            if (after == p || (*p != '-' && !std::isdigit(static_cast<unsigned char>(*p))))
                return false;
            p = after;
        }
    }
    return p + 1 == end && *p == '}';
}

// The rows of -f csv or json: a header (CSV) and then one line an answer
// or failure, at most count; a failed row holds its error and nothing else
// but the line, an answer's row no error; *failed counts the failed rows.
bool datarows(const std::string &out, bool csv, long count, long *rows,
              long *failed)
{
    std::vector<std::string> lines;
    for (std::size_t b = 0, e; b < out.size(); b = e + 1) {
        e = out.find('\n', b);
        if (e == std::string::npos)
            return false;
        lines.push_back(out.substr(b, e - b));
    }
    *failed = 0;
    std::vector<std::string> head, f;
    if (csv) {
        if (lines.empty() || !csvline(lines[0], &head) || head.empty() ||
            head[0] != "object" || head.back() != "error")
            return false;
        lines.erase(lines.begin());
    }
    *rows = static_cast<long>(lines.size());
    if (*rows > count)
        return false;
    for (const std::string &l : lines) {
        if (csv) {
            if (!csvline(l, &f) || f.size() != head.size())
                return false;
            bool err = !f.back().empty();
            for (std::size_t i = 0; i + 1 < f.size(); i++)
                if (err && !f[i].empty())
                    return false;
            if (err)
                ++*failed;
        } else {
            if (!jsonline(l, &f) || f.empty())
                return false;
            bool err = std::find(f.begin(), f.end(), "error") != f.end();
            if (err && f.size() != 1)
                return false;
            if (!err && f[0] != "object")
                return false;
            if (err)
                ++*failed;
        }
    }
    return true;
}

// The reports of a table in text, one after another: each in its shape.
// Returns how many, or -1 when one is out of shape.
long reports(const std::string &text, long *year, bool w, bool next,
             bool sun, bool moon, bool named)
{
    long n = 0;
    for (std::size_t b = 0; b < text.size(); n++) {
        std::size_t e = text.find(golden::versionline, b + 1);
        if (e == std::string::npos)
            e = text.size();
        if (!report(text.substr(b, e - b), year, w, next, sun, moon, named))
            return -1;
        b = e;
    }
    return n;
}

// The year warning at the start of out, if any: takes it off and gives
// its year, else 0.
long warning(std::string *out)
{
    cursor c{out->c_str()};
    c.lit("WARNING: year ");
    long y = c.num("%ld", 1, 999);
    c.lit(" in -d option is less than 1000; give all digits\n");
    if (!c.ok)
        return 0;
    out->erase(0, static_cast<std::size_t>(c.p - out->c_str()));
    return y;
}

bool startswith(const std::string &s, const std::string &head)
{
    return s.compare(0, head.size(), head) == 0;
}

// The error stream of a run that ended through error: one message of the
// program's list.  Arguments are quoted whole and may hold anything, so
// each message is matched by its fixed head and tail around the argument.
// Those that come after the options were all read must fit them: -b
// clashes with -R, -D and -e, each named, and -l with every other option;
// a moment outside the full model's years needs -b or -e, and a day
// outside them -w too; a name refused by -b is none of the bodies in any
// case nor a name of the catalogue, and the names offered for it are.
bool errorline(const std::string &err, const scanned &s)
{
    const std::string head = "skyfix: error: ";
    if (!startswith(err, head) || err.size() < head.size() + 2 ||
        err.compare(err.size() - 2, 2, ".\n") != 0)
        return false;
    std::string msg = err.substr(head.size(), err.size() - head.size() - 2);

    for (const char *l : {skyfix::optletters, skyfix::flagletters})
        for (; *l != '\0'; l++)
            if (msg == std::string("option -") + *l + " is used multiple times")
                return true;
    for (char o : {'R', 'D', 'e'})
        if (msg == std::string("option -b cannot be used with -") + o ||
            msg == std::string("option -") + o + " cannot be used with -b")
            return true;
    for (const char *l : {skyfix::optletters, skyfix::flagletters})
        for (; *l != '\0'; l++)
            if (*l != 'l' &&
                (msg == std::string("option -l cannot be used with -") + *l ||
                 msg ==
                     std::string("option -") + *l + " cannot be used with -l"))
                return s.has('l');
    if (msg == "-e option needs a date in the years 1000 to 3000 (UT)" ||
        msg == "-b option needs a date in the years 1000 to 3000 (UT)")
        return s.ok && s.has(msg[1]);
    if (msg == "-w option needs a day in the years 1000 to 3000 (UT)")
        return s.ok && s.has('w') && (s.has('b') || s.has('e'));
    const std::string
        nobody = "invalid -b option ",
        names =
            ": not sun, moon, mercury, venus, mars, jupiter, saturn, uranus or "
            "neptune";
    if (startswith(msg, nobody) && msg.size() >= nobody.size() + names.size() &&
        msg.compare(msg.size() - names.size(), names.size(), names) == 0) {
        std::string name = msg.substr(
            nobody.size(), msg.size() - nobody.size() - names.size());
        for (char &ch : name)
            ch =
                static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return std::find(std::begin(bodies), std::end(bodies), name) ==
                   std::end(bodies) &&
               skyfix::findname(name.c_str()) < 0;
    }
    const std::string nearest = ": no such body or star; nearest: ";
    if (std::size_t at = msg.rfind(nearest);
        startswith(msg, nobody) && at != std::string::npos) {
        // The names offered, each a body's or the catalogue's; the name
        // refused, as shown, is neither (a shown name holds no escape, or
        // nothing would be near it).
        std::string name = msg.substr(nobody.size(), at - nobody.size());
        std::string lower = name;
        for (char &ch : lower)
            ch =
                static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (std::find(std::begin(bodies), std::end(bodies), lower) !=
                std::end(bodies) ||
            skyfix::findname(name.c_str()) >= 0)
            return false;
        std::string rest = msg.substr(at + nearest.size()) + ", ";
        int n = 0;
        for (std::size_t b = 0, e;
             (e = rest.find(", ", b)) != std::string::npos; b = e + 2, n++) {
            std::string offered = rest.substr(b, e - b);
            if (std::find(std::begin(bodies), std::end(bodies), offered) ==
                    std::end(bodies) &&
                skyfix::findname(offered.c_str()) < 0)
                return false;
        }
        return n >= 1 && n <= 5;
    }
    if (msg == "option -c needs -s" || msg == "option -s needs -c")
        return s.ok && s.has(msg[8]) && !s.has(msg[17]);
    static const std::string quoted[][2] = {
        {"invalid -c option ", ": a count of moments, 1 to 1000000"},
        {"invalid -s option ", ": a number and its unit, s, m, h or d (10m, "
                               "1.5h, 1d)"},
        {"invalid -s option ", ": the step must be whole seconds"},
        {"invalid -s option ", ": the step must be more than 0 and at most "
                               "3652500 days"},
        {"invalid -f option ", ": text, csv or json"},
        {"moment ", " of -c lies past the year 5620571"},
        {"invalid format ", " for -d option"},
        {"invalid month ", " in -d option"},
        {"invalid day ", " in -d option"},
        {"invalid day ", " days"},
        {"no time ", ""},
        {"cannot read -z option ", " (Debian: apt-get install tzdata)"},
        {"cannot read the time zone ", ""},
        {"invalid year ", " in -d option"},
        {"invalid -t option ", ""},
        {"invalid -z option ", ""},
        {"invalid -a option ", ""},
        {"-a option ", " must be between -90 and 90 degrees"},
        {"invalid -o option ", ""},
        {"-o option ", " must be between -180 and 180 degrees"},
        {"invalid -R option ", ""},
        {"invalid -D option ", ""},
        {"-D option ", " must be between -90 and 90 degrees"},
        {"invalid -e option ", ""},
        {"invalid -r option ", ": pressure in hPa, 300 to 1100, or 0; "
                               "temperature in degrees C, -100 to 60"},
        {"cannot read -i option " + nofile, ": No such file or directory"},
    };
    for (const auto &q : quoted) {
        std::string a = q[0], b = q[1];
        if (msg.size() >= a.size() + b.size() && startswith(msg, a) &&
            msg.compare(msg.size() - b.size(), b.size(), b) == 0)
            return true;
    }
    return false;
}

// The letter of a scanner line as written, the byte whose diagnostic form
// it is; 0 for none.
char letterof(const std::string &written)
{
    for (int b = 1; b < 256; b++)
        if (fuzz::shown(std::string(1, static_cast<char>(b))) == written)
            return static_cast<char>(b);
    return '\0';
}

// One line of the error stream: a single line end, at its end, and
// nothing a diagnostic escapes before it (no control byte but tabs, no
// byte that is not printable UTF-8), whatever the words held.
bool oneline(const std::string &err)
{
    if (err.empty() || err.back() != '\n')
        return false;
    std::string body = err.substr(0, err.size() - 1);
    return fuzz::shown(body) == body;
}

// The scanner's line before the usage text, or nothing: an unknown
// letter (any byte but the options'), one of them without argument, a
// long option, or a word that is no option; the last two named as they
// stand among the words.
bool scannerline(const std::string &err, const std::vector<std::string> &words)
{
    if (err.empty())
        return true;
    const std::string unknown = "skyfix: unknown option -- ";
    const std::string missing = "skyfix: option requires an argument -- ";
    const std::string stray = "skyfix: unexpected word -- ";
    auto named = [&](const std::string &head) {
        return err.substr(head.size(), err.size() - head.size() - 1);
    };
    // A word after "--" is named as unexpected whatever it looks like.
    auto among = [&](const std::string &shown, bool mustbelong) {
        for (std::size_t i = 1; i < words.size(); i++)
            if (fuzz::shown(words[i]) == shown &&
                (!mustbelong ||
                 (startswith(words[i], "--") && words[i].size() > 2)))
                return true;
        return false;
    };
    if (startswith(err, stray))
        return among(named(stray), false);
    if (startswith(err, unknown) && startswith(named(unknown), "--"))
        return among(named(unknown), true);
    // An unknown letter is none of the options'; one without its
    // argument is one that takes an argument.
    for (const std::string *head : {&unknown, &missing}) {
        if (!startswith(err, *head))
            continue;
        char c = letterof(named(*head));
        bool known = c != '\0' && std::strchr(skyfix::optletters, c) != nullptr;
        bool flag = c != '\0' && std::strchr(skyfix::flagletters, c) != nullptr;
        return c != '\0' && !flag && known == (head == &missing);
    }
    return false;
}

// The line before the usage text that names the options missing: -R,
// -D or both, when all the options were read, and neither -b nor -l
// stands in their place.
bool missingline(const std::string &err, const scanned &s)
{
    if (!s.ok || s.has('b') || s.has('l') || s.has('i') ||
        (s.has('R') && s.has('D')))
        return false;
    std::string which = !s.has('R') && !s.has('D') ? "options -R and -D"
                        : s.has('R')               ? "option -D"
                                                   : "option -R";
    return err == "skyfix: error: missing " + which +
                      " (or -b with a name in their place).\n";
}

struct outcome {
    int status;
    std::string out, err;
};

// The argv of words, ending in a null pointer.
std::vector<char *> pointers(std::vector<std::string> &words)
{
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return argv;
}

outcome once(std::vector<char *> &argv)
{
    capture io;
    int status =
        skyfix::run(static_cast<int>(argv.size()) - 1, argv.data(), io.io);
    return {status, io.output(), io.errors()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The clock is read in Universal Time: never on daylight saving, so
    // the label is always known; the date itself does not matter.
    setenv("TZ", "UTC0", 1);
    tzset();
    usage = golden::read("usage.txt");
    std::vector<std::string> words = {"skyfix", "-l"};
    std::vector<char *> argv = pointers(words);
    listed = once(argv).out;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    if (size == 0)
        return 0;
    // POSIXLY_CORRECT as bit 0 says for the first run, the other way for
    // the second: it changes nothing.
    auto posix = [](bool set) {
        if (set)
            setenv("POSIXLY_CORRECT", "1", 1);
        else
            unsetenv("POSIXLY_CORRECT");
    };

    // The words, each its own NUL-terminated copy.
    std::vector<std::string> words = {"skyfix"};
    const char *s = reinterpret_cast<const char *>(data) + 1;
    std::size_t left = size - 1;
    while (left > 0 && words.size() < 64) {
        std::size_t n = strnlen(s, left);
        words.emplace_back(s, n);
        n = n < left ? n + 1 : n;
        s += n;
        left -= n;
    }
    // Each -i names the file that does not exist.
    for (const auto &[w, at] : scan(words).files)
        words[w] = words[w].substr(0, at) + nofile;
    std::vector<char *> argv = pointers(words);

    // A table of many moments takes long and says no more than one of a
    // few: counts past 20 are left to the tests.
    scanned pre = scan(words);
    if (pre.ok && pre.has('c')) {
        const std::string &c = pre.arg('c');
        if (!c.empty() && c.size() <= 7 &&
            c.find_first_not_of("0123456789") == std::string::npos &&
            std::atol(c.c_str()) > 20)
            return 0;
    }

    std::vector<std::string> typed = words;
    std::time_t before = std::time(nullptr);
    posix((data[0] & 1) != 0);
    outcome r = once(argv);
    posix((data[0] & 1) == 0);
    outcome again = once(argv);
    if (std::time(nullptr) == before)
        need(r.status == again.status && r.out == again.out &&
             r.err == again.err);
    need(words == typed);  // the words are only read

    // The first flag that shares its word, given one of its own: the same
    // bytes.
    scanned sc = scan(words);
    std::vector<std::string> apart = words;
    if (!sc.grouped.empty() &&
        split(&apart, sc.grouped[0].first, sc.grouped[0].second)) {
        std::vector<char *> argv2 = pointers(apart);
        outcome third = once(argv2);
        if (std::time(nullptr) == before)
            need(r.status == third.status && r.out == third.out &&
                 r.err == third.err);
    }

    std::string rest = r.out, err = r.err;
    long warned = warning(&rest);
    // The form of the output and the count of moments, as -f and -c ask.
    // The form is the last -f's that the scanner reached, as the program
    // looks it up before it reads the options.
    std::size_t fat = sc.letters.rfind('f');
    std::string form = fat < sc.args.size() ? sc.args[fat] : "text";
    bool csv = form == "csv", asdata = csv || form == "json";
    long count = sc.ok && sc.has('c') ? std::atol(sc.arg('c').c_str()) : 1;
    // -h, --help and --version print what they ask with status 0, when
    // they are reached: each option before them once, and nothing else
    // refused before them.  A run that ends otherwise never met them.
    std::size_t h = sc.letters.find_first_of("hV");
    if (r.status == 0 && (rest == usage || rest == version)) {
        need(h != std::string::npos && r.err.empty());
        need(rest == (sc.letters[h] == 'h' ? usage : version));
        for (std::size_t i = 0; i < h; i++)
            need(sc.letters.find(sc.letters[i]) == i);
        return 0;
    }
    if (r.status == 0) {
        need(h == std::string::npos);
        need(!sc.has('i'));
        // Each option once; the object named by -b, in any case, or given
        // by -R and -D, never both; or -l alone.
        need(sc.ok);
        for (char c : sc.letters)
            need(sc.letters.find(c) == sc.letters.rfind(c));
        if (sc.has('l')) {
            need(sc.letters == "l" && r.err.empty() && r.out == listed);
            return 0;
        }
        bool b = sc.has('b'), sun = false, moon = false;
        if (b) {
            std::string name = sc.arg('b');
            for (char &ch : name)
                ch = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(ch)));
            need(std::find(std::begin(bodies), std::end(bodies), name) !=
                     std::end(bodies) ||
                 skyfix::findname(sc.arg('b').c_str()) >= 0);
            need(!sc.has('R') && !sc.has('D') && !sc.has('e'));
            sun = name == "sun";
            moon = name == "moon";
        } else {
            need(sc.has('R') && sc.has('D'));
        }
        long year = 0;
        // A zone by name is a -z text that begins with a letter.
        bool named = sc.has('z') &&
                     std::isalpha(static_cast<unsigned char>(sc.arg('z')[0]));
        if (asdata) {
            // Beside data the year warning goes to the error stream.
            long rows = 0, failed = 0;
            need(warning(&err) == 0 || warned == 0);
            need(err.empty() && warned == 0);
            need(datarows(rest, csv, count, &rows, &failed));
            need(rows == count && failed == 0);
            return 0;
        }
        need(r.err.empty());
        need(reports(rest, &year, sc.has('w'), sc.has('n'), sun, moon,
                     named) == count);
        need(warned == 0 || warned == year);
        return 0;
    }
    need(r.status == 1);
    if (rest.empty() || rest != usage) {
        // One line for each request that failed: an option's, or with -c
        // or -f a moment's, whose rows or reports the others' go with.
        if (asdata)
            warning(&err);
        std::vector<std::string> lines;
        for (std::size_t b = 0, e; b < err.size(); b = e + 1) {
            e = err.find('\n', b);
            need(e != std::string::npos);
            lines.push_back(err.substr(b, e + 1 - b));
        }
        need(!lines.empty());
        for (const std::string &l : lines)
            need(oneline(l) && errorline(l, sc));
        long failed = static_cast<long>(lines.size());
        if (rest.empty()) {
            need(failed == 1 || sc.has('c'));
        } else if (asdata) {
            long rows = 0, said = 0;
            need(datarows(rest, csv, count, &rows, &said));
            need(rows == count && said == failed);
        } else {
            long year = 0;
            bool named = sc.has('z') &&
                         std::isalpha(static_cast<unsigned char>(sc.arg('z')[0]));
            std::string name = sc.has('b') ? sc.arg('b') : "";
            for (char &ch : name)
                ch = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(ch)));
            long n = reports(rest, &year, sc.has('w'), sc.has('n'),
                             name == "sun", name == "moon", named);
            need(sc.has('c') && n >= 0 && n + failed == count);
        }
    } else {
        need(rest == usage);
        if (asdata)
            warning(&err);
        need(err.empty() || oneline(err));
        need(scannerline(err, words) || missingline(err, sc));
    }
    return 0;
}
