// The whole command line in one process: the fuzz bytes after the first
// are the words after the invoked name, split at NUL bytes; bit 0 of the
// first byte sets POSIXLY_CORRECT for the first run of two, which must
// not matter.  Every run either ends with status 0,
// an empty error stream and the five report lines in their fixed shape
// (after at most the year warning), or with status 1, the output stream
// holding nothing but the year warning and the usage text, and the error
// stream one line saying why: one line end, and no control byte of the
// words in it, nor any byte that is not printable UTF-8, but escaped.
// Run twice in the same second, each time after other values were left in
// the run state, the same words give the same bytes: nothing of one run
// leaks into the next.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "driver/run.hpp"
#include "golden.hpp"
#include "harness.hpp"
#include "input/input.hpp"
#include "state.hpp"

namespace {

// The usage text when invoked as skyfix, read once before the first run.
std::string usage;

// The words a report chooses among.
const char *const months[] = {"January", "February", "March", "April",
                              "May", "June", "July", "August", "September",
                              "October", "November", "December", nullptr};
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

    // Units, minutes and seconds as the report writes a triple: units
    // from 0 to top as ufmt prints them, minutes and seconds 0 to 59 as
    // mfmt does, each closed by its mark of marks ("hms" or "o'\""), the
    // first two followed by a blank.
    void triple(const char *ufmt, long top, const char *mfmt,
                const char *marks)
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

// The five report lines; the year of line 2 goes to *year.
bool report(const std::string &text, long *year)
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
    return c.ok && c.p == text.c_str() + text.size();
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
bool errorline(const std::string &err)
{
    const std::string head = "skyfix: error: ";
    if (!startswith(err, head) || err.size() < head.size() + 2 ||
        err.compare(err.size() - 2, 2, ".\n") != 0)
        return false;
    std::string msg = err.substr(head.size(), err.size() - head.size() - 2);

    for (const char *l = skyfix::optletters; *l != '\0'; l++)
        if (msg == std::string("option -") + *l + " is used multiple times")
            return true;
    if (msg == "-e option needs a date in the years 1000 to 3000 (UT)")
        return true;
    static const char *const quoted[][2] = {
        {"invalid format ", " for -d option"},
        {"invalid month ", " in -d option"},
        {"invalid day ", " in -d option"},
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
                (!mustbelong || (startswith(words[i], "--") && words[i].size() > 2)))
                return true;
        return false;
    };
    if (startswith(err, stray))
        return among(named(stray), false);
    if (startswith(err, unknown) && startswith(named(unknown), "--"))
        return among(named(unknown), true);
    for (const std::string *head : {&unknown, &missing}) {
        if (!startswith(err, *head))
            continue;
        char c = letterof(named(*head));
        bool known = c != '\0' && std::strchr(skyfix::optletters, c) != nullptr;
        return c != '\0' && known == (head == &missing);
    }
    return false;
}

struct outcome {
    int status;
    std::string out, err;
};

// Fills every run-state variable with values of its own kind that no run
// starts with, different for k = 1 and k = 2.
void junk(std::int32_t k)
{
    namespace s = skyfix;
    s::Prog = k == 1 ? "junk1" : "junk2";
    s::tz = 3 * k;
    s::tzm = 7 * k;
    s::tzs = k == 1 ? "(J1)" : "(J2)";
    s::th = s::tm = s::ts = k;
    s::mo = s::day = k;
    s::yr = 1000 * k;
    s::ra_h = s::ra_m = s::ra_s = -k;
    s::dec_d = s::dec_m = s::dec_s = -k;
    s::latd = s::latm = s::lats = k;
    s::lond = s::lonm = s::lons = -k;
    s::latitude = s::longitude = 0.5 * k;
    s::rahours = s::decdegrees = 2.5f * static_cast<float>(k);
    s::ibody = 4 * k;
    s::epoch = 1500.0 * k;
    s::phpa = 500.0 * k;
    s::air = true;
    s::riseset = true;
    s::tc = -3.0 * k;
}

outcome once(std::vector<char *> &argv)
{
    capture io;
    int status = skyfix::run(static_cast<int>(argv.size()) - 1, argv.data());
    return {status, io.output(), io.errors()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The clock is read in Universal Time: never on daylight saving, so
    // the label is always known; the date itself does not matter.
    setenv("TZ", "UTC0", 1);
    tzset();
    usage = golden::read("usage.txt");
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
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<std::string> typed = words;
    std::time_t before = std::time(nullptr);
    junk(1);
    posix((data[0] & 1) != 0);
    outcome r = once(argv);
    junk(2);
    posix((data[0] & 1) == 0);
    outcome again = once(argv);
    if (std::time(nullptr) == before)
        need(r.status == again.status && r.out == again.out &&
             r.err == again.err);
    need(words == typed);  // the words are only read

    std::string rest = r.out;
    long warned = warning(&rest);
    if (r.status == 0) {
        long year = 0;
        need(r.err.empty());
        need(report(rest, &year));
        need(warned == 0 || warned == year);
        return 0;
    }
    need(r.status == 1);
    if (rest.empty()) {
        need(oneline(r.err));
        need(errorline(r.err));
    } else {
        need(rest == usage);
        need(r.err.empty() || oneline(r.err));
        need(scannerline(r.err, words));
    }
    return 0;
}
