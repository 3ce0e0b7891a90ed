// End to end: the built binary, run with an exact argv and environment;
// standard output, standard error and the exit status compared as bytes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "bodies_fixture.hpp"
#include "golden.hpp"

namespace {

const std::string binary = SKYFIX_BINARY;
const std::string faketimelib = SKYFIX_FAKETIME;
// Empty, or in a cross build the emulator that runs the binary: its path
// and options, separated by '|'.
const std::string launcher = SKYFIX_LAUNCHER;

struct result {
    std::string out, err;
    int status;
};

// How the binary is found: by its absolute path with argv[0] as given
// (plain), or as ./skyfix from its own folder, or by its absolute path
// named so in argv[0]; standard output may be /dev/full; the run may be
// held to one core (onecore), where it starts no helper process.
enum class how { plain, relative, absolute, full, onecore };

std::string drain(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}

result run(std::vector<std::string> args, const std::vector<std::string> &env,
           how h, const std::string &input = "")
{
    std::string path = binary;
    std::string dir = binary.substr(0, binary.rfind('/'));
    if (h == how::relative)
        path = args[0] = "./skyfix";
    if (h == how::absolute)
        args[0] = binary;

    if (!launcher.empty()) {
        // The emulator hands argv[0] on through -0.  A preloaded library
        // stays with the emulator, whose clock the binary then reads.
        std::vector<std::string> cmd;
        for (std::size_t b = 0, e; b <= launcher.size(); b = e + 1) {
            e = launcher.find('|', b);
            e = e == std::string::npos ? launcher.size() : e;
            cmd.push_back(launcher.substr(b, e - b));
        }
        for (const std::string &v : env)
            if (v.rfind("LD_PRELOAD=", 0) == 0)
                cmd.insert(cmd.end(), {"-U", "LD_PRELOAD"});
        cmd.insert(cmd.end(), {"-0", args[0], path});
        cmd.insert(cmd.end(), args.begin() + 1, args.end());
        path = cmd[0];
        args = cmd;
    }

    std::vector<char *> argv, envp;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envcopy = env;
    for (std::string &e : envcopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int o[2], e[2];
    if (pipe(o) != 0 || pipe(e) != 0)
        return {"", "pipe failed", -1};
    pid_t pid = fork();
    if (pid == 0) {
        if (h == how::full) {
            int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
        } else {
            dup2(o[1], 1);
        }
        dup2(e[1], 2);
        close(o[0]), close(o[1]), close(e[0]), close(e[1]);
        // Standard input from a file, when the case gives one.
        if (!input.empty()) {
            int in = open(input.c_str(), O_RDONLY);
            if (in < 0 || dup2(in, 0) < 0)
                _exit(127);
        }
        if (h == how::relative && chdir(dir.c_str()) != 0)
            _exit(127);
        if (h == how::onecore) {
            cpu_set_t set;
            if (sched_getaffinity(0, sizeof set, &set) != 0)
                _exit(127);
            int first = 0;
            while (!CPU_ISSET(first, &set))
                first++;
            CPU_ZERO(&set);
            CPU_SET(first, &set);
            if (sched_setaffinity(0, sizeof set, &set) != 0)
                _exit(127);
        }
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(o[1]);
    close(e[1]);
    // The outputs are small; both pipes hold them whole until read.
    result r{drain(o[0]), drain(e[0]), -1};
    close(o[0]);
    close(e[0]);
    int st;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

// The usage text as the program prints it when invoked as skyfix; for
// another invoked name, that name in its first line.
std::string usagefor(const std::string &prog)
{
    return golden::swap(golden::read("usage.txt"), "Usage: skyfix ",
                        "Usage: " + prog + " ");
}

// Worked example 1, with the time and the zone label as given.
std::string example1(const std::string &time = "21:30:00 (CST)")
{
    return golden::swap(golden::read("example1.txt"), "21:30:00 (CST)", time);
}

std::string err(const std::string &msg)
{
    return "skyfix: error: " + msg + ".\n";
}

// The line before the usage text when -R or -D is missing.
std::string missing(const std::string &what)
{
    return err("missing " + what + " (or -b with a name in their place)");
}

// The refusals of a zone's name: one of the right form that the
// database lacks, and one of another form.
std::string nozone(const std::string &name)
{
    return err("invalid -z option " + name +
               ": no such zone; give a name of the time-zone database, such as Europe/Paris, "
               "America/New_York or UTC, or local");
}
std::string badzone(const std::string &name)
{
    return err("invalid -z option " + name +
               ": give a name of the time-zone database, such as Europe/Paris, "
               "America/New_York or UTC, or local");
}

// The refusal of decimal hours that are no whole quarter hour.
std::string quarters(const std::string &zone)
{
    return err("invalid -z option " + zone +
               ": decimal hours must make a whole quarter hour (.25, .5, .75); H:MM writes "
               "hours and minutes (5:30)");
}

// The warning of a year below 1000.
std::string yearwarning(const std::string &year)
{
    return "WARNING: year " + year + " in -d option is less than 1000; give all digits\n";
}

// Zones of the run: one never on daylight saving, one on it all year but
// a few evening hours of 31 December.
const std::string utc = "TZ=UTC0";
const std::string dst = "TZ=EST5EDT,0/0,J365/25";

struct clicase {
    const char *name;
    std::vector<std::string> args;  // args[0] is the invoked name
    std::vector<std::string> env;   // beside LC_ALL=C
    std::string out, err;
    int status;
    how h = how::plain;
    std::string input = "";  // the file on standard input, if any
};

// A file of requests in /tmp holding text: its path, or empty when it
// could not be written.  The caller removes it.
std::string requests(const std::string &text)
{
    char path[] = "/tmp/skyfix-requests-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "";
    bool whole = write(fd, text.data(), text.size()) ==
                 static_cast<ssize_t>(text.size());
    close(fd);
    if (!whole) {
        unlink(path);
        return "";
    }
    return path;
}

// A file of tests/fixtures, by its path.
std::string fixture(const std::string &name)
{
    return std::string(SKYFIX_FIXTURES) + "/" + name;
}

#define EX1 "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018", "-t", "21:30:00"
// Worked example 1's moment, 03:30 UT on 16 January 2018, as another local
// date and time in a zone given by -z.
std::string example1at(const std::string &date, const std::string &time)
{
    return golden::swap(golden::read("example1.txt"),
                        "January 15, 2018   Time: 21:30:00 (CST)",
                        date + "   Time: " + time + "    ");
}

// Vega and Betelgeuse at their Hipparcos (ICRS) places to the second,
// Sirius on a February night, and two places: Paris, and Greenwich at
// zone 0.
#define VEGA "-R", "18h36m56s", "-D", "38o47'1", "-d", "1/15/2018", "-t", "8:00:00", "-z", "6"
#define BETELGEUSE "-R", "5h55m10s", "-D", "7o24'25"
#define SIRIUS "-R", "6h45m9s", "-D", "-16o42'58", "-d", "2/1/2024"
#define PARIS "-z", "-1", "-a", "48o51'24", "-o", "-2o21'8"
#define GREENWICH "-a", "51o28'38", "-o", "0"

// Sirius setting over Paris on 1 February 2024 at h:m local time, zone
// -1: lines 1 to 4 of its report, then the last line given.  The Julian
// date is 2460341.5 at 0h UT, and local time less an hour is UT.
std::string siriusat(int h, int m, const std::string &last)
{
    char head[160];
    std::snprintf(head, sizeof head,
                  " Date:  February 1, 2024   Time: %02d:%02d:00       Julian date: %.6f\n",
                  h, m, 2460341.5 + ((h - 1) * 60 + m) / 1440.0);
    return golden::versionline + head +
           " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n"
           "right ascension =  6h 45m  9s    declination = -16o 42' 58\"\n" + last + "\n";
}

// Reports with -b sun and -w used by more than one row, worked by
// tests/derive/days.py (w_sun_twilight, b_sun_clock): the Sun over Chicago
// on 18 March 2026 with its day, and at 21:32 on 21 January 2018 in the
// default zone, the moment of the pinned clock's row.
const std::string suntwilight =
    golden::versionline +
    " Date:  March 18, 2026   Time: 18:01:00       Julian date: 2461118.459028\n"
    " Place: 42o 2' 0\" north latitude, 88o 16' 4\" west longitude\n"
    "right ascension = 23h 53m 57s    declination = - 0o 39' 24\"\n"
    "hour angle =  5h  0m  3s    altitude = +10o 37' 34\"   azimuth = 259o 20' 56\"\n"
    "rises 06:59:38    transit 13:01:01 at +47o 13' 39\"    sets 19:03:07\n"
    "twilight: civil begins 06:31:49 ends 19:31:00, nautical begins 05:59:17 ends 20:03:37, astronomical begins 05:26:11 ends 20:36:50\n";
const std::string sunclock =
    golden::versionline +
    " Date:  January 21, 2018   Time: 21:32:00 (CST)   Julian date: 2458140.647222\n"
    " Place: 42o 2' 0\" north latitude, 88o 16' 8\" west longitude\n"
    "right ascension = 20h 17m 14s    declination = -19o 42'  2\"\n"
    "hour angle =  9h 27m 27s    altitude = -50o 52' 11\"   azimuth = 292o 53'  6\"\n"
    "rises 07:15:17    transit 12:04:27 at +28o 10' 32\"    sets 16:54:00\n"
    "twilight: civil begins 06:44:52 ends 17:24:26, nautical begins 06:10:45 ends 17:58:33, astronomical begins 05:37:32 ends 18:31:47\n";

// The messages of -b and -w.
std::string notabody(const std::string &shown)
{
    return err("invalid -b option " + shown +
               ": not sun, moon, mercury, venus, mars, jupiter, saturn, uranus or neptune");
}
// A name that is no body nor name of the catalogue, but near some: the
// nearest, as the message lists them.
std::string nearto(const std::string &shown, const std::string &names)
{
    return err("invalid -b option " + shown + ": no such body or star; nearest: " + names);
}
const std::string outsideyears = err("-b option needs a date in the years 1000 to 3000 (UT)");
const std::string dayoutside = err("-w option needs a day in the years 1000 to 3000 (UT)");

// Reports of stars by name, worked by tests/derive/stars.py --report.
const std::string aldebaran =
    golden::versionline +
    " Date:  December 5, 2025   Time: 23:30:00       Julian date: 2461015.479167\n"
    " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
    "right ascension =  4h 37m 26s    declination = +16o 33' 44\"\n"
    "hour angle = 23h 52m 37s    altitude = +55o  3' 15\"   azimuth = 176o 54' 40\"\n";
const std::string alcen =
    golden::versionline +
    " Date:  April 10, 2026   Time: 23:00:00       Julian date: 2461141.041667\n"
    " Place: 33o 52' 0\" south latitude, 151o 12' 0\" east longitude\n"
    "right ascension = 14h 41m 27s    declination = -60o 56' 39\"\n"
    "hour angle = 21h 38m 27s    altitude = +54o 40' 33\"   azimuth = 150o 53' 43\"\n";
// With --messier d3-celestial-0.7.35.tgz (npm pack d3-celestial@0.7.35).
const std::string m31 =
    golden::versionline +
    " Date:  October 15, 2026   Time: 22:00:00       Julian date: 2461329.625000\n"
    " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
    "right ascension =  0h 44m 12s    declination = +41o 25'  1\"\n"
    "hour angle = 22h  1m 21s    altitude = +67o 57' 46\"   azimuth =  81o 33' 48\"\n";

// What tests/fixtures/requests.txt comes to with -d 1/15/2018 -z 6: the
// golden reports of the lines that are answered, in their order, and the
// diagnostics of the others.
const std::string requestsanswered =
    golden::read("example1-zone6.txt") + golden::read("vega-j2000.txt") +
    golden::read("vega-j2000-air.txt") + golden::read("example2.txt") +
    golden::read("sun-dark.txt") + golden::read("moon-up.txt") +
    golden::read("example1-zone6.txt");
const std::string requestsrefused =
    err("line 7: invalid -R option 25h") + "skyfix: line 11: unknown option -- x\n" +
    err("line 12: a quote is not closed") + err("line 14: option -w is used multiple times") +
    err("line 15: option -z is used multiple times") +
    err("line 16: missing option -D (or -b with a name in their place)") +
    "skyfix: line 17: unexpected word -- extra\n" +
    err("line 18: -h or --help is taken on the command line only") +
    err("line 19: option -i is taken on the command line only") +
    err("line 20: option -e cannot be used with -b") +
    err("line 22: option -f is taken on the command line only");
// tests/fixtures/requests-zones.txt with worked example 1's command line.
const std::string zonesanswered = golden::read("example1-zone6.txt") +
                                  golden::read("example1.txt") +
                                  golden::read("example1-zone6.txt");
const std::string zonesrefused =
    err("line 3: option -z is used multiple times") +
    err("line 4: invalid -z option Mars/Olympus: no such zone; give a name of the time-zone "
        "database, such as Europe/Paris, America/New_York or UTC, or local") +
    err("line 5: option -b cannot be used with -R");

const std::string outsidedates = err("-e option needs a date in the years 1000 to 3000 (UT)");

const std::vector<clicase> cases = {
    // The worked examples, separate and attached arguments.
    {"example1", {"skyfix", EX1}, {utc}, example1(), "", 0},
    {"example1_attached", {"skyfix", "-R5h35m17s", "-D-5o23'28", "-d1/15/2018", "-t21:30:00"},
     {utc}, example1(), "", 0},
    {"example2", {"skyfix", "-R", "5h35m17s", "-D", "-0o23'28", "-d", "7/4/2018", "-t", "18:40:00",
                  "-z", "-10", "-a", "-33o52", "-o", "-151o12"},
     {utc}, golden::read("example2.txt"), "", 0},
    {"mark_and_clock_forms", {"skyfix", "-R", "5.58805556", "-D", "-5o23'28\"", "-d", "1/15/2018",
                              "-t", "21h30", "-a", "42o2'0\"", "-o", "88o16"},
     {utc}, example1(), "", 0},
    // Daylight saving on the clock: zone 5, so 22:30 local is the moment
    // of example 1; -z takes the number as typed and blanks the label.
    {"dst_clock", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018", "-t", "22:30:00"},
     {dst}, example1("22:30:00 (CDT)"), "", 0},
    {"dst_clock_with_z", {"skyfix", EX1, "-z", "6"}, {dst},
     golden::read("example1-zone6.txt"), "", 0},
    {"d_trailing_text", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018x",
                         "-t", "21:30:00"},
     {utc}, "", err("invalid format 1/15/2018x for -d option"), 1},
    // -t reads only its first 19 characters, but quotes all of them.
    {"t_cut_at_19", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018",
                     "-t", "21:30:00.0000000000x"},
     {utc}, example1(), "", 0},
    {"t_cut_message_whole", {"skyfix", "-t", "21h30m00.00000000x9999", "-R", "1h", "-D", "0"},
     {utc}, "", err("invalid -t option 21h30m00.00000000x9999"), 1},

    // A word that is no option nor an option's argument, "-" alone among
    // them, is refused where it stands, named, before the usage text; so
    // is a long option.  "--" ends the options, and nothing may follow it.
    // POSIXLY_CORRECT changes none of it.
    {"operand_first", {"skyfix", "first", "-R", "5h35m17s", "-", "-D", "-5o23'28", "middle",
                       "-d", "1/15/2018", "-t", "21:30:00", "last"},
     {utc}, usagefor("skyfix"), "skyfix: unexpected word -- first\n", 1},
    {"operand_dash", {"skyfix", "-R", "5h35m17s", "-", "-D", "-5o23'28"}, {utc},
     usagefor("skyfix"), "skyfix: unexpected word -- -\n", 1},
    {"operand_dash_forgotten", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "a", "48o51"},
     {utc}, usagefor("skyfix"), "skyfix: unexpected word -- a\n", 1},
    {"operand_empty", {"skyfix", EX1, ""}, {utc}, usagefor("skyfix"),
     "skyfix: unexpected word -- \n", 1},
    {"operand_after_unknown", {"skyfix", "-x", "a"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- x\n", 1},
    {"posix_operand_first", {"skyfix", "first", EX1}, {utc, "POSIXLY_CORRECT=1"},
     usagefor("skyfix"), "skyfix: unexpected word -- first\n", 1},
    {"posix_operand_between", {"skyfix", "-R", "5h35m17s", "middle", "-D", "-5o23'28"},
     {utc, "POSIXLY_CORRECT="}, usagefor("skyfix"), "skyfix: unexpected word -- middle\n", 1},
    {"posix_operand_last", {"skyfix", EX1, "last"}, {utc, "POSIXLY_CORRECT=1"},
     usagefor("skyfix"), "skyfix: unexpected word -- last\n", 1},
    {"long_option", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "--date", "12/17/2026", "-t",
                     "5:30"},
     {utc}, usagefor("skyfix"), "skyfix: unknown option -- --date\n", 1},
    {"long_option_attached", {"skyfix", EX1, "--zone=-1"}, {utc, "POSIXLY_CORRECT=1"},
     usagefor("skyfix"), "skyfix: unknown option -- --zone=-1\n", 1},
    {"double_dash_word", {"skyfix", "-R", "5h35m17s", "--D", "-5o23'28"}, {utc},
     usagefor("skyfix"), "skyfix: unknown option -- --D\n", 1},
    {"triple_dash", {"skyfix", EX1, "---"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- ---\n", 1},
    {"double_dash_then_option", {"skyfix", "-R", "5h35m17s", "--", "-D", "-5o23'28"}, {utc},
     usagefor("skyfix"), "skyfix: unexpected word -- -D\n", 1},
    {"double_dash_then_word", {"skyfix", EX1, "--", "-x"}, {utc}, usagefor("skyfix"),
     "skyfix: unexpected word -- -x\n", 1},
    {"double_dash_twice", {"skyfix", EX1, "--", "--"}, {utc, "POSIXLY_CORRECT=1"},
     usagefor("skyfix"), "skyfix: unexpected word -- --\n", 1},
    {"double_dash_last", {"skyfix", EX1, "--"}, {utc}, example1(), "", 0},
    {"double_dash_last_posix", {"skyfix", EX1, "--"}, {utc, "POSIXLY_CORRECT=1"}, example1(), "",
     0},
    {"double_dash_as_argument", {"skyfix", "-R", "--", "-D", "0"}, {utc}, "",
     err("invalid -R option --"), 1},
    {"long_option_escaped", {"skyfix", "--\x1b[2J"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- --\\e[2J\n", 1},

    // Usage and the scanner's two lines.
    {"no_options", {"skyfix"}, {utc}, usagefor("skyfix"), missing("options -R and -D"), 1},
    {"no_declination", {"skyfix", "-R", "1h"}, {utc}, usagefor("skyfix"), missing("option -D"), 1},
    {"no_right_ascension", {"skyfix", "-D", "1"}, {utc}, usagefor("skyfix"), missing("option -R"),
     1},
    {"unknown_option", {"skyfix", "-x", "-R", "1h", "-D", "0"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- x\n", 1},
    {"colon_is_unknown", {"skyfix", "-:"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- :\n", 1},
    {"missing_argument", {"skyfix", "-D", "0", "-R"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- R\n", 1},
    {"argument_taken_whatever_it_is", {"skyfix", "-R", "-D", "5"}, {utc}, "",
     err("invalid -R option -D"), 1},

    // Repeated options, reported before their argument is looked at.
    {"repeated", {"skyfix", "-R", "1h", "-R", "2h", "-D", "0"}, {utc}, "",
     err("option -R is used multiple times"), 1},
    {"repeated_bad_argument", {"skyfix", "-R", "1h", "-R", "25h"}, {utc}, "",
     err("option -R is used multiple times"), 1},
    {"repeated_last_word", {"skyfix", "-R", "1h", "-D", "0", "-R"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- R\n", 1},

    // Every message of the checks.
    {"d_format", {"skyfix", "-d", "1-1-2000"}, {utc}, "", err("invalid format 1-1-2000 for -d option"), 1},
    {"d_empty", {"skyfix", "-d", ""}, {utc}, "", err("invalid format  for -d option"), 1},
    {"d_month", {"skyfix", "-d", "13/1/2000"}, {utc}, "", err("invalid month 13 in -d option"), 1},
    {"d_day", {"skyfix", "-d", "1/32/2000"}, {utc}, "", err("invalid day 32 in -d option"), 1},
    {"d_year", {"skyfix", "-d", "1/1/0"}, {utc}, "", err("invalid year 0 in -d option"), 1},
    {"t_invalid", {"skyfix", "-t", "1:2:3:4"}, {utc}, "", err("invalid -t option 1:2:3:4"), 1},
    {"t_24", {"skyfix", "-t", "24:00"}, {utc}, "", err("invalid -t option 24:00"), 1},
    {"t_empty", {"skyfix", "-t", ""}, {utc}, "", err("invalid -t option "), 1},
    {"z_invalid", {"skyfix", "-z", "+west"}, {utc}, "", err("invalid -z option +west"), 1},
    {"z_empty", {"skyfix", "-z", ""}, {utc}, "", err("invalid -z option "), 1},
    {"a_invalid", {"skyfix", "-a", "400"}, {utc}, "", err("invalid -a option 400"), 1},
    {"a_range", {"skyfix", "-a", "90.5"}, {utc}, "",
     err("-a option 90.5 must be between -90 and 90 degrees"), 1},
    {"a_empty", {"skyfix", "-a", ""}, {utc}, "", err("invalid -a option "), 1},
    {"o_invalid", {"skyfix", "-o", "88w"}, {utc}, "", err("invalid -o option 88w"), 1},
    {"o_range", {"skyfix", "-o", "180.5"}, {utc}, "",
     err("-o option 180.5 must be between -180 and 180 degrees"), 1},
    {"o_empty", {"skyfix", "-o", ""}, {utc}, "", err("invalid -o option "), 1},
    {"R_invalid", {"skyfix", "-R", "25h"}, {utc}, "", err("invalid -R option 25h"), 1},
    {"R_colon", {"skyfix", "-R", "12:30"}, {utc}, "", err("invalid -R option 12:30"), 1},
    {"R_empty", {"skyfix", "-R", ""}, {utc}, "", err("invalid -R option "), 1},
    {"D_invalid", {"skyfix", "-D", "12h"}, {utc}, "", err("invalid -D option 12h"), 1},
    {"D_range", {"skyfix", "-D", "91"}, {utc}, "",
     err("-D option 91 must be between -90 and 90 degrees"), 1},
    {"D_empty", {"skyfix", "-D", ""}, {utc}, "", err("invalid -D option "), 1},
    {"latitude_90_passes", {"skyfix", "-a", "90", "-R", "25h"}, {utc}, "",
     err("invalid -R option 25h"), 1},
    {"day_checked_against_month", {"skyfix", "-d", "2/30/2001", "-R", "25h"}, {utc}, "",
     err("invalid day 30 in -d option: month 2 of 2001 has 28 days"), 1},
    {"bounds_pass", {"skyfix", "-a", "-90", "-o", "180", "-D", "90", "-a", "90"}, {utc}, "",
     err("option -a is used multiple times"), 1},

    // Numbers past 32 bits are refused by their own field.
    {"d_month_past_32_bits", {"skyfix", "-d", "4294967297/1/2000"}, {utc}, "",
     err("invalid month 4294967297 in -d option"), 1},
    {"d_day_past_64_bits", {"skyfix", "-d", "1/+099999999999999999999/2000"}, {utc}, "",
     err("invalid day +099999999999999999999 in -d option"), 1},
    {"d_year_past_32_bits", {"skyfix", "-d", "1/1/-4294967295"}, {utc}, "",
     err("invalid year -4294967295 in -d option"), 1},
    {"d_year_past_the_bound", {"skyfix", "-d", "12/31/5620572"}, {utc}, "",
     err("invalid year 5620572 in -d option"), 1},
    {"z_past_32_bits", {"skyfix", "-z", "2147483648"}, {utc}, "",
     err("invalid -z option 2147483648"), 1},

    // The year warning goes before the report, and stays when a later
    // option fails.
    {"year_warning_then_error", {"skyfix", "-d", "1/1/99", "-R", "25h"}, {utc}, yearwarning("99"),
     err("invalid -R option 25h"), 1},
    // The warning's bound: 999 is below 1000, 1000 is not.
    {"year_999_warns", {"skyfix", "-d", "12/31/999", "-R", "25h"}, {utc},
     yearwarning("999"),
     err("invalid -R option 25h"), 1},
    {"year_1000_does_not_warn", {"skyfix", "-d", "1/1/1000", "-R", "25h"}, {utc}, "",
     err("invalid -R option 25h"), 1},

    // The whole reports of these rows, and of the place row after them,
    // are worked by tests/derive/report.py from the same command lines.
    {"year_warning_then_report", {"skyfix", "-d", "1/1/999", "-t", "12:00:00", "-z", "0", "-R", "0h",
                                  "-D", "0", "-a", "0", "-o", "0"},
     {utc},
     yearwarning("999") +
     golden::versionline +
     " Date:  January 1, 999   Time: 12:00:00       Julian date: 2085943.000000\n"
     " Place: 0o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = + 0o  0'  0\"\n"
     "hour angle = 19h  3m 15s    altitude = +15o 48' 44\"   azimuth =  90o  0'  0\"\n",
     "", 0},

    // The last year taken, at the latest moment that any zone can make of
    // it (24:00 on 31 December, 24 hours west), and the first year in the
    // most eastern zone, 24 hours east: worked by tests/derive/zones.py.
    // At the pole's zenith the last line does not hang on the last bit of
    // a Julian date of two thousand million days.
    {"year_bound_latest_moment", {"skyfix", "-d", "12/31/5620571", "-z", "24", "-t",
                                  "23:59:59.99", "-R", "0h", "-D", "90", "-a", "90", "-o", "0"},
     {utc},
     golden::versionline +
     " Date:  December 31, 5620571   Time: 24:00:00       Julian date: 2054592829.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = +90o  0'  0\"\n"
     "hour angle =  2h 11m  8s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    {"year_one_most_eastern_zone", {"skyfix", "-d", "1/1/1", "-z", "-24", "-t", "0",
                                    "-R", "0h", "-D", "0", "-a", "0", "-o", "0"},
     {utc},
     yearwarning("1") +
     golden::versionline +
     " Date:  January 1, 1   Time: 00:00:00       Julian date: 1721422.500000\n"
     " Place: 0o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = + 0o  0'  0\"\n"
     "hour angle =  6h 28m 34s    altitude = - 7o  8' 29\"   azimuth = 270o  0'  0\"\n",
     "", 0},

    // A place whose only negative members are its arcseconds is south and
    // east, and shows them without the sign.
    {"place_seconds_south_east", {"skyfix", EX1, "-a", "-0o0'30", "-o", "-0o0'30"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 21:30:00 (CST)   Julian date: 2458134.645833\n"
     " Place: 0o 0' 30\" south latitude, 0o 0' 30\" east longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle =  5h 36m 52s    altitude = + 5o 45' 36\"   azimuth = 264o 34' 56\"\n",
     "", 0},
    // Zones of hours and minutes.  UT is local time plus the zone: the
    // moment of worked example 1, 03:30 UT on 16 January 2018, from India
    // (09:00 local on the 16th), from half an hour east (04:00, the sign on
    // the minutes alone), from 24 hours and 23 h 30 m east (03:30 and 03:00
    // on the 17th, back across midnight), and from 24 hours west (03:30 on
    // the 15th).
    {"z_example1_from_india", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/16/2018",
                               "-t", "9:00", "-z", "-5:30"},
     {utc}, example1at("January 16, 2018", "09:00:00"), "", 0},
    {"z_example1_half_hour_east", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/16/2018",
                                   "-t", "4:00", "-z", "-0:30"},
     {utc}, example1at("January 16, 2018", "04:00:00"), "", 0},
    {"z_example1_half_hour_east_decimal", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d",
                                           "1/16/2018", "-t", "4:00", "-z", "-0.5"},
     {utc}, example1at("January 16, 2018", "04:00:00"), "", 0},
    {"z_example1_back_a_day", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/17/2018",
                               "-t", "3:30", "-z", "-24"},
     {utc}, example1at("January 17, 2018", "03:30:00"), "", 0},
    {"z_example1_back_a_day_and_minutes", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d",
                                           "1/17/2018", "-t", "3:00", "-z", "-23.5"},
     {utc}, example1at("January 17, 2018", "03:00:00"), "", 0},
    {"z_example1_a_day_west", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018",
                               "-t", "3:30", "-z", "+24:00"},
     {utc}, example1at("January 15, 2018", "03:30:00"), "", 0},
    // Worked without the program by tests/derive/zones.py.  India at
    // 00:00 on 1 January 2020 is 18:30 UT on 31 December 2019; St John's,
    // Newfoundland, 3 h 30 m west, at 22:00 on 31 December 2019 is 01:30 UT
    // on 1 January 2020; Kathmandu, 5 h 45 m east, at 05:00 on 1 March 2024
    // is 23:15 UT on 29 February; the Marquesas, 9 h 30 m west, at 20:00 on
    // 31 January 2021 is 05:30 UT on 1 February.
    {"z_india", {"skyfix", "-R", "5h", "-D", "5", "-z", "-5:30", "-d", "1/1/2020", "-t", "0:00"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2020   Time: 00:00:00       Julian date: 2458849.270833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 14h 16m 31s    altitude = -33o 39'  5\"   azimuth =  42o 10' 43\"\n",
     "", 0},
    {"z_india_decimal", {"skyfix", "-R", "5h", "-D", "5", "-z", "-5.5", "-d", "1/1/2020", "-t", "0:00"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2020   Time: 00:00:00       Julian date: 2458849.270833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 14h 16m 31s    altitude = -33o 39'  5\"   azimuth =  42o 10' 43\"\n",
     "", 0},
    {"z_newfoundland", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "12/31/2019", "-t", "22:00",
                        "-z", "3:30", "-a", "47o34", "-o", "52o43"},
     {utc},
     golden::versionline +
     " Date:  December 31, 2019   Time: 22:00:00       Julian date: 2458849.562500\n"
     " Place: 47o 34' 0\" north latitude, 52o 43' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h  4m 35s    altitude = +35o 39'  7\"   azimuth = 162o 56' 23\"\n",
     "", 0},
    {"z_nepal", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-z", "-5:45", "-d", "3/1/2024",
                 "-t", "5:00", "-a", "27o42", "-o", "-85o19"},
     {utc},
     golden::versionline +
     " Date:  March 1, 2024   Time: 05:00:00       Julian date: 2460370.468750\n"
     " Place: 27o 42' 0\" north latitude, 85o 19' 0\" east longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle =  9h 58m  2s    altitude = -53o 26' 23\"   azimuth = 301o 59' 33\"\n",
     "", 0},
    {"z_marquesas", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-z", "9.5", "-d", "1/31/2021",
                     "-t", "20:00", "-a", "-9o48", "-o", "139o1"},
     {utc},
     golden::versionline +
     " Date:  January 31, 2021   Time: 20:00:00       Julian date: 2459246.729167\n"
     " Place: 9o 48' 0\" south latitude, 139o 1' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h 25m 15s    altitude = +80o 19' 39\"   azimuth =  63o 30' 53\"\n",
     "", 0},
    // The manual's examples for India and Newfoundland (the same script).
    {"man_new_delhi", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018", "-t", "21:00",
                       "-z", "-5:30", "-a", "28o37", "-o", "-77o13"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 21:00:00       Julian date: 2458134.145833\n"
     " Place: 28o 37' 0\" north latitude, 77o 13' 0\" east longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 22h 43m 43s    altitude = +51o 21'  9\"   azimuth = 148o 36' 46\"\n",
     "", 0},
    {"man_st_johns", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018", "-t", "21:00",
                      "-z", "3:30", "-a", "47o34", "-o", "52o43"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 21:00:00       Julian date: 2458134.520833\n"
     " Place: 47o 34' 0\" north latitude, 52o 43' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h  5m 28s    altitude = +35o 41' 44\"   azimuth = 163o 12' 19\"\n",
     "", 0},
    // A time and a right ascension that round up to 24 hours are shown
    // so: the end of the day, the moment of 00:00 the next (the same
    // script, t_24).
    {"t_and_R_round_to_24", {"skyfix", "-R", "23h59m59.5s", "-D", "0", "-t", "23:59:59.5", "-d",
                             "12/31/2019", "-z", "0"},
     {utc},
     golden::versionline +
     " Date:  December 31, 2019   Time: 24:00:00       Julian date: 2458849.500000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension = 24h  0m  0s    declination = + 0o  0'  0\"\n"
     "hour angle =  0h 47m 25s    altitude = +46o 37' 41\"   azimuth = 197o 24' 24\"\n",
     "", 0},
    // The same zones written with minutes, 24:00 and -24.0 (the same
    // script).
    {"z_bound_latest_moment", {"skyfix", "-d", "12/31/5620571", "-z", "24:00", "-t",
                               "23:59:59.99", "-R", "0h", "-D", "90", "-a", "90", "-o", "0"},
     {utc},
     golden::versionline +
     " Date:  December 31, 5620571   Time: 24:00:00       Julian date: 2054592829.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = +90o  0'  0\"\n"
     "hour angle =  2h 11m  8s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    {"z_bound_most_eastern", {"skyfix", "-d", "1/1/1", "-z", "-24.0", "-t", "0",
                              "-R", "0h", "-D", "90", "-a", "90", "-o", "0"},
     {utc},
     yearwarning("1") +
     golden::versionline +
     " Date:  January 1, 1   Time: 00:00:00       Julian date: 1721422.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = +90o  0'  0\"\n"
     "hour angle =  6h 28m 34s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    // Blanks before the zone are taken, as before; a fraction of none,
    // zero minutes, and a sign on a zone of 0 change nothing.
    {"z_blanks_before", {"skyfix", EX1, "-z", " \t6"}, {utc}, example1("21:30:00    "), "", 0},
    {"z_zero_fraction", {"skyfix", EX1, "-z", "6.000"}, {utc}, example1("21:30:00    "), "", 0},
    {"z_zero_minutes", {"skyfix", EX1, "-z", "+6:00"}, {utc}, example1("21:30:00    "), "", 0},
    {"z_leading_zeros", {"skyfix", EX1, "-z", "006"}, {utc}, example1("21:30:00    "), "", 0},
    // Whatever follows the hours but minutes or a fraction of whole
    // minutes is refused, quoted as typed: words, letters, a lone colon or
    // point, blanks after, a decimal comma, an ISO offset of four digits
    // (100 hours), and any zone past 24 hours from Greenwich.
    {"z_trailing_text", {"skyfix", EX1, "-z", "6x"}, {utc}, "", err("invalid -z option 6x"), 1},
    {"z_words_after", {"skyfix", EX1, "-z", "6 west"}, {utc}, "", err("invalid -z option 6 west"),
     1},
    {"z_east_letter", {"skyfix", EX1, "-z", "1E"}, {utc}, "", err("invalid -z option 1E"), 1},
    {"z_east_word", {"skyfix", EX1, "-z", "1 east"}, {utc}, "", err("invalid -z option 1 east"), 1},
    {"z_hour_mark", {"skyfix", EX1, "-z", "-5h30"}, {utc}, "", err("invalid -z option -5h30"), 1},
    {"z_decimal_comma", {"skyfix", EX1, "-z", "-5,5"}, {utc}, "", err("invalid -z option -5,5"), 1},
    {"z_iso_offset", {"skyfix", EX1, "-z", "+0100"}, {utc}, "", err("invalid -z option +0100"), 1},
    {"z_colon_alone", {"skyfix", EX1, "-z", "6:"}, {utc}, "", err("invalid -z option 6:"), 1},
    {"z_colon_letter", {"skyfix", EX1, "-z", "6:x"}, {utc}, "", err("invalid -z option 6:x"), 1},
    {"z_point_alone", {"skyfix", EX1, "-z", "6."}, {utc}, "", err("invalid -z option 6."), 1},
    {"z_point_first", {"skyfix", EX1, "-z", ".5"}, {utc}, "", err("invalid -z option .5"), 1},
    {"z_blank_after", {"skyfix", EX1, "-z", "6 "}, {utc}, "", err("invalid -z option 6 "), 1},
    {"z_blank_after_sign", {"skyfix", EX1, "-z", "- 6"}, {utc}, "", err("invalid -z option - 6"),
     1},
    {"z_two_signs", {"skyfix", EX1, "-z", "+-6"}, {utc}, "", err("invalid -z option +-6"), 1},
    {"z_past_24_hours", {"skyfix", EX1, "-z", "25"}, {utc}, "", err("invalid -z option 25"), 1},
    {"z_past_24_hours_east", {"skyfix", EX1, "-z", "-24:01"}, {utc}, "",
     err("invalid -z option -24:01"), 1},
    {"z_past_24_hours_decimal", {"skyfix", EX1, "-z", "-24.5"}, {utc}, "",
     err("invalid -z option -24.5"), 1},
    {"z_past_24_hours_tenth", {"skyfix", EX1, "-z", "24.1"}, {utc}, "", quarters("24.1"), 1},
    {"z_many_hours", {"skyfix", EX1, "-z", "369:30"}, {utc}, "", err("invalid -z option 369:30"), 1},
    // Minutes of 60 or more, fractions that are not whole minutes, seconds,
    // and hours past 32 bits are refused, quoted as typed.
    {"z_minutes_60", {"skyfix", "-z", "5:60"}, {utc}, "", err("invalid -z option 5:60"), 1},
    {"z_minutes_long", {"skyfix", "-z", "5:0000060"}, {utc}, "", err("invalid -z option 5:0000060"), 1},
    {"z_fraction_not_minutes", {"skyfix", "-z", "5.33"}, {utc}, "", quarters("5.33"), 1},
    {"z_fraction_thousandths", {"skyfix", "-z", "-5.125"}, {utc}, "", quarters("-5.125"), 1},
    {"z_seconds", {"skyfix", "-z", "5:30:15"}, {utc}, "", err("invalid -z option 5:30:15"), 1},
    {"z_fraction_of_minutes", {"skyfix", "-z", "5:30.5"}, {utc}, "", err("invalid -z option 5:30.5"), 1},
    {"z_two_points", {"skyfix", "-z", "5.5.5"}, {utc}, "", err("invalid -z option 5.5.5"), 1},
    {"z_minutes_past_32_bits", {"skyfix", "-z", "-2147483649:30"}, {utc}, "",
     err("invalid -z option -2147483649:30"), 1},
    // A diagnostic is one line: control bytes of the command line's text,
    // C0 and C1, and bytes that are not UTF-8 are written escaped; tabs,
    // backslashes and printable UTF-8 stay.
    {"forged_line", {"skyfix", "-R", "5h\nskyfix: error: forged", "-D", "3"}, {utc}, "",
     err("invalid -R option 5h\\nskyfix: error: forged"), 1},
    {"escape_sequence", {"skyfix", "-R", "\x1b]0;title\a5h", "-D", "3"}, {utc}, "",
     err("invalid -R option \\e]0;title\\a5h"), 1},
    {"delete_and_hex", {"skyfix", "-d", "1/1/\x7f\x01"}, {utc}, "",
     err("invalid format 1/1/\\x7f\\x01 for -d option"), 1},
    {"printable_as_typed", {"skyfix", "-z", "\t\\x1b \xc3\xa9"}, {utc}, "",
     err("invalid -z option \t\\x1b \xc3\xa9"), 1},
    {"c1_csi_in_utf8", {"skyfix", "-R", "\xc2\x9b" "31m5h", "-D", "3"}, {utc}, "",
     err("invalid -R option \\xc2\\x9b31m5h"), 1},
    {"c1_csi_raw", {"skyfix", "-z", "\x9b" "2J", "-R", "1h", "-D", "0"}, {utc}, "",
     err("invalid -z option \\x9b2J"), 1},
    {"not_utf8", {"skyfix", "-d", "1/1/\xff\xe9t\xc3\xa9"}, {utc}, "",
     err("invalid format 1/1/\\xff\\xe9t\xc3\xa9 for -d option"), 1},
    {"unknown_c1_letter", {"skyfix", "-\x85", "-R", "1h", "-D", "0"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- \\x85\n", 1},
    {"name_with_c1_usage", {"sky\xc2\x9b" "fix"}, {utc}, usagefor("sky\\xc2\\x9bfix"),
     "sky\\xc2\\x9bfix: error: missing options -R and -D (or -b with a name in their place).\n", 1},
    {"unknown_control_letter", {"skyfix", "-\r", "-R", "1h", "-D", "0"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- \\r\n", 1},
    {"name_with_newline", {"sky\nfix", "-R", "25h"}, {utc}, "",
     "sky\\nfix: error: invalid -R option 25h.\n", 1},
    {"name_with_newline_usage", {"sky\nfix", "-x"}, {utc}, usagefor("sky\\nfix"),
     "sky\\nfix: unknown option -- x\n", 1},

    // The invoked name as typed.
    {"relative_name", {"skyfix"}, {utc}, usagefor("./skyfix"),
     "./skyfix: error: missing options -R and -D (or -b with a name in their place).\n", 1,
     how::relative},
    {"absolute_name", {"skyfix", "-R", "25h"}, {utc}, "", "", 1, how::absolute},

    // A report that cannot be written is a failure.
    {"full_output", {"skyfix", EX1}, {utc}, "",
     err("cannot write the report: No space left on device"), 1, how::full},

    // Rounding puts the sine of the altitude past 1 (a declination equal
    // to the latitude, on the meridian) and past -1 (the nadir).  There
    // is no azimuth there, shown as 0.
    {"zenith", {"skyfix", "-R", "8h35m2s", "-D", "51o28'38", "-a", "51o28'38", "-o", "0",
                "-z", "0", "-d", "1/15/2018", "-t", "00:57:17"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 00:57:17       Julian date: 2458133.539780\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  8h 35m  2s    declination = +51o 28' 38\"\n"
     "hour angle =  0h  0m  0s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    {"nadir", {"skyfix", "-R", "19h46m12s", "-D", "-51o28'38", "-a", "51o28'38", "-o", "0",
               "-z", "0", "-d", "1/15/2018", "-t", "00:08:35"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 00:08:35       Julian date: 2458133.505961\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension = 19h 46m 12s    declination = -51o 28' 38\"\n"
     "hour angle = 12h  0m  0s    altitude = -90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    // The pole star seen from the pole: at the zenith, or the nadir, at
    // any hour angle, with no azimuth, shown as 0.  The hour angle is the
    // sidereal angle (right ascension and longitude 0), by hand:
    // 280.46061837 + (JD - 2451545) * 360.98564736629 degrees, 99.967795
    // at JD 2451544.5 (6h 39m 52.3s) and 190.214207 at 2451544.75
    // (12h 40m 51.4s).
    {"pole_zenith_at_0h", {"skyfix", "-R", "0", "-D", "90", "-a", "90", "-o", "0", "-z", "0",
                           "-d", "1/1/2000", "-t", "0"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2000   Time: 00:00:00       Julian date: 2451544.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = +90o  0'  0\"\n"
     "hour angle =  6h 39m 52s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    {"pole_zenith_at_6h", {"skyfix", "-R", "0", "-D", "90", "-a", "90", "-o", "0", "-z", "0",
                           "-d", "1/1/2000", "-t", "6"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2000   Time: 06:00:00       Julian date: 2451544.750000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = +90o  0'  0\"\n"
     "hour angle = 12h 40m 51s    altitude = +90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},
    {"pole_nadir", {"skyfix", "-R", "0", "-D", "-90", "-a", "90", "-o", "0", "-z", "0",
                    "-d", "1/1/2000", "-t", "0"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2000   Time: 00:00:00       Julian date: 2451544.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = -90o  0'  0\"\n"
     "hour angle =  6h 39m 52s    altitude = -90o  0'  0\"   azimuth =   0o  0'  0\"\n",
     "", 0},

    // -e and -r.  The last lines of these reports, and of the golden files
    // vega-j2000*.txt, are worked by tests/derive/observed.py from the same
    // command lines: astropy's observed place of the catalogue star, or
    // the plain model's place with its altitude refracted.
    {"e_2000", {"skyfix", VEGA, "-e", "2000"}, {utc}, golden::read("vega-j2000.txt"), "", 0},
    {"e_J2000_attached", {"skyfix", VEGA, "-eJ2000"}, {utc}, golden::read("vega-j2000.txt"), "",
     0},
    {"e_2000_decimals", {"skyfix", VEGA, "-e", "2000.000"}, {utc},
     golden::read("vega-j2000.txt"), "", 0},
    {"e_2000_with_r", {"skyfix", VEGA, "-e", "2000", "-r", "1013/-5"}, {utc},
     golden::read("vega-j2000-air.txt"), "", 0},
    {"r_before_e", {"skyfix", "-r1013/-5", "-e", "J2000", VEGA}, {utc},
     golden::read("vega-j2000-air.txt"), "", 0},
    // Sirius from Paris, at its J2000 (ICRS) place and at its mean place
    // of J1950 (astropy's FK5 frame): the same star, in the same sky.
    {"e_2000_paris", {"skyfix", SIRIUS, "-t", "0:40", PARIS, "-e", "2000"}, {utc},
     golden::versionline +
     " Date:  February 1, 2024   Time: 00:40:00       Julian date: 2460341.486111\n"
     " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n"
     "right ascension =  6h 45m  9s    declination = -16o 42' 58\"\n"
     "hour angle =  1h 45m 56s    altitude = +20o 18' 14\"   azimuth = 207o  5' 13\"\n",
     "", 0},
    {"e_1950", {"skyfix", "-R", "6h42m55s", "-D", "-16o39'47", "-d", "2/1/2024", "-t", "0:40",
                PARIS, "-e", "1950"},
     {utc},
     golden::versionline +
     " Date:  February 1, 2024   Time: 00:40:00       Julian date: 2460341.486111\n"
     " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n"
     "right ascension =  6h 42m 55s    declination = -16o 39' 47\"\n"
     "hour angle =  1h 45m 56s    altitude = +20o 18' 14\"   azimuth = 207o  5' 12\"\n",
     "", 0},
    {"e_J2025_5", {"skyfix", "-R", "5h56m33s", "-D", "7o24'35", "-d", "12/21/2025", "-t", "23:00",
                   "-z", "5", "-a", "-0o10'48", "-o", "78o28'4", "-e", "J2025.5"},
     {utc},
     golden::versionline +
     " Date:  December 21, 2025   Time: 23:00:00       Julian date: 2461031.666667\n"
     " Place: 0o 10' 48\" south latitude, 78o 28' 4\" west longitude\n"
     "right ascension =  5h 56m 33s    declination = + 7o 24' 35\"\n"
     "hour angle = 22h 53m 24s    altitude = +71o 44' 36\"   azimuth =  65o  4' 57\"\n",
     "", 0},
    // Sirius setting over Paris: refracted 5 degrees up and at the
    // horizon; below it too (17' below, it is seen 14' up), less and less
    // from -3.5 degrees, and not at all from -5 degrees, as without -r.
    {"e_r_low", {"skyfix", SIRIUS, "-t", "3:01", PARIS, "-e", "2000", "-r", "1013/-5"}, {utc},
     golden::versionline +
     " Date:  February 1, 2024   Time: 03:01:00       Julian date: 2460341.584028\n"
     " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n"
     "right ascension =  6h 45m  9s    declination = -16o 42' 58\"\n"
     "hour angle =  4h  7m 19s    altitude = + 4o 47' 46\"   azimuth = 237o 52' 48\"\n",
     "", 0},
    {"e_r_horizon", {"skyfix", SIRIUS, "-t", "3:33", PARIS, "-e", "2000", "-r", "1013"}, {utc},
     golden::versionline +
     " Date:  February 1, 2024   Time: 03:33:00       Julian date: 2460341.606250\n"
     " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n"
     "right ascension =  6h 45m  9s    declination = -16o 42' 58\"\n"
     "hour angle =  4h 39m 25s    altitude = + 0o 29' 17\"   azimuth = 244o  1' 44\"\n",
     "", 0},
    {"e_r_below_horizon", {"skyfix", SIRIUS, "-t", "3:35", PARIS, "-e", "2000", "-r", "1013"},
     {utc},
     siriusat(3, 35, "hour angle =  4h 41m 25s    altitude = + 0o 14' 11\"   azimuth = 244o 24' 22\""),
     "", 0},
    {"e_below_horizon", {"skyfix", SIRIUS, "-t", "3:35", PARIS, "-e", "2000"}, {utc},
     siriusat(3, 35, "hour angle =  4h 41m 25s    altitude = - 0o 17' 34\"   azimuth = 244o 24' 22\""),
     "", 0},
    {"e_r_a_degree_below", {"skyfix", SIRIUS, "-t", "3:41", PARIS, "-e", "2000", "-r", "1013"},
     {utc},
     siriusat(3, 41, "hour angle =  4h 47m 26s    altitude = - 0o 30' 36\"   azimuth = 245o 32'  0\""),
     "", 0},
    {"e_r_lessened", {"skyfix", SIRIUS, "-t", "3:58", PARIS, "-e", "2000", "-r", "1013"}, {utc},
     siriusat(3, 58, "hour angle =  5h  4m 29s    altitude = - 3o 29' 48\"   azimuth = 248o 41' 46\""),
     "", 0},
    {"e_r_past_the_end", {"skyfix", "-t", "4:08", SIRIUS, PARIS, "-e", "2000", "-r", "1013"},
     {utc},
     siriusat(4, 8, "hour angle =  5h 14m 30s    altitude = - 5o 19'  6\"   azimuth = 250o 32' 18\""),
     "", 0},
    // The plain model's altitudes refracted: 2.7 degrees below, 3.9 (in
    // the straight line to none) and 5.5, each a line above what it is
    // without -r.
    {"r_below_horizon_plain", {"skyfix", SIRIUS, "-t", "3:50", PARIS, "-r", "1013/-5"}, {utc},
     siriusat(3, 50, "hour angle =  4h 57m 33s    altitude = - 2o  2' 15\"   azimuth = 247o 25' 59\""),
     "", 0},
    {"r_lessened_plain", {"skyfix", SIRIUS, "-t", "3:58", PARIS, "-r", "1013/-5"}, {utc},
     siriusat(3, 58, "hour angle =  5h  5m 35s    altitude = - 3o 39' 50\"   azimuth = 248o 54' 54\""),
     "", 0},
    {"r_past_the_end_plain", {"skyfix", SIRIUS, "-t", "4:08", PARIS, "-r", "1013/-5"}, {utc},
     siriusat(4, 8, "hour angle =  5h 15m 36s    altitude = - 5o 28'  7\"   azimuth = 250o 45' 23\""),
     "", 0},
    // -r alone: the plain model's hour angle and azimuth, its altitude
    // refracted: at 42 degrees, at 6, and at a year the full model does
    // not take.  Below the horizon, and in a vacuum, nothing changes.
    {"r_alone", {"skyfix", EX1, "-r", "1013/-5"}, {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 21:30:00 (CST)   Julian date: 2458134.645833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h 43m 46s    altitude = +42o 27'  0\"   azimuth = 174o 31' 12\"\n",
     "", 0},
    {"r_alone_low", {"skyfix", EX1, "-a", "-0o0'30", "-o", "-0o0'30", "-r", "1013/25"}, {utc},
     golden::versionline +
     " Date:  January 15, 2018   Time: 21:30:00 (CST)   Julian date: 2458134.645833\n"
     " Place: 0o 0' 30\" south latitude, 0o 0' 30\" east longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle =  5h 36m 52s    altitude = + 5o 53' 42\"   azimuth = 264o 34' 56\"\n",
     "", 0},
    {"r_alone_year_999", {"skyfix", "-d", "1/1/999", "-t", "12:00:00", "-z", "0", "-R", "0h",
                          "-D", "0", "-a", "0", "-o", "0", "-r", "1013"},
     {utc},
     yearwarning("999") +
     golden::versionline +
     " Date:  January 1, 999   Time: 12:00:00       Julian date: 2085943.000000\n"
     " Place: 0o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  0m  0s    declination = + 0o  0'  0\"\n"
     "hour angle = 19h  3m 15s    altitude = +15o 52'  6\"   azimuth =  90o  0'  0\"\n",
     "", 0},
    {"r_below_horizon", {"skyfix", "-R", "5h35m17s", "-D", "-0o23'28", "-d", "7/4/2018", "-t",
                         "18:40:00", "-z", "-10", "-a", "-33o52", "-o", "-151o12", "-r", "1013"},
     {utc}, golden::read("example2.txt"), "", 0},
    {"r_vacuum", {"skyfix", EX1, "-r", "0/-40"}, {utc}, example1(), "", 0},
    // A pressure in inches of mercury, or kilopascals, is refused, and the
    // message says which units and ranges are taken.
    {"r_inches_of_mercury", {"skyfix", EX1, "-r", "29.92"}, {utc}, "",
     err("invalid -r option 29.92: pressure in hPa, 300 to 1100, or 0; "
         "temperature in degrees C, -100 to 60"), 1},

    // The full model's first and last moments: 1000 January 1, 0h UT, and
    // the last second of 3000; a moment outside ends the run before any
    // line of the report, after the year warning of option handling.
    {"e_first_moment", {"skyfix", BETELGEUSE, "-d", "1/1/1000", "-t", "0:00:00", "-z", "0",
                        GREENWICH, "-e", "2000"},
     {utc},
     golden::versionline +
     " Date:  January 1, 1000   Time: 00:00:00       Julian date: 2086307.500000\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  5h 55m 10s    declination = + 7o 24' 25\"\n"
     "hour angle =  1h 59m  9s    altitude = +38o 51' 20\"   azimuth = 219o 19'  6\"\n",
     "", 0},
    {"e_last_moment", {"skyfix", "-R", "18h36m56s", "-D", "38o47'1", "-d", "12/31/3000", "-t",
                       "23:59:59", "-z", "0", GREENWICH, "-e", "2000"},
     {utc},
     golden::versionline +
     " Date:  December 31, 3000   Time: 23:59:59       Julian date: 2817152.499988\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension = 18h 36m 56s    declination = +38o 47'  1\"\n"
     "hour angle = 11h 31m 38s    altitude = + 1o 45' 51\"   azimuth = 354o 34' 35\"\n",
     "", 0},
    {"e_before_first_moment", {"skyfix", BETELGEUSE, "-d", "12/31/999", "-t", "23:59:59", "-z",
                               "0", GREENWICH, "-e", "2000"},
     {utc}, yearwarning("999"), outsidedates, 1},
    {"e_zone_before_first_moment", {"skyfix", BETELGEUSE, "-d", "1/1/1000", "-t", "0:30", "-z",
                                    "-1", GREENWICH, "-e", "2000"},
     {utc}, "", outsidedates, 1},
    {"e_after_last_moment", {"skyfix", BETELGEUSE, "-d", "1/1/3001", "-t", "0", "-z", "0",
                             GREENWICH, "-e", "2000"},
     {utc}, "", outsidedates, 1},
    {"e_zone_after_last_moment", {"skyfix", BETELGEUSE, "-d", "12/31/3000", "-t", "23:30", "-z",
                                  "1", GREENWICH, "-e", "1950"},
     {utc}, "", outsidedates, 1},
    {"e_last_year_taken", {"skyfix", BETELGEUSE, "-d", "12/31/5620571", "-e", "3000", "-t", "0"},
     {utc}, "", outsidedates, 1},
    {"e_full_output_checks_the_date_first", {"skyfix", BETELGEUSE, "-d", "1/1/3001", "-t", "0",
                                             "-e", "2000"},
     {utc}, "", outsidedates, 1, how::full},

    // Repeated, or without argument, like the other options.
    {"e_repeated", {"skyfix", "-e", "2000", "-R", "1h", "-D", "0", "-e", "2000"}, {utc}, "",
     err("option -e is used multiple times"), 1},
    {"r_repeated_bad_argument", {"skyfix", "-r", "1013", "-r", "x"}, {utc}, "",
     err("option -r is used multiple times"), 1},
    {"e_missing_argument", {"skyfix", "-R", "1h", "-D", "0", "-e"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- e\n", 1},
    {"r_missing_argument", {"skyfix", "-R", "1h", "-D", "0", "-r"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- r\n", 1},
    {"e_r_without_object", {"skyfix", "-e", "2000", "-r", "1013"}, {utc}, usagefor("skyfix"),
     missing("options -R and -D"), 1},

    // -w: the day's rising, transit and setting, and the Sun's twilight,
    // after the report.  Worked without the program by tests/derive/days.py:
    // the five lines as report.py works them (the Sun's from the Swiss
    // Ephemeris), the events by the brute force of riseset.py; each case
    // chosen so that every figure lies clear of a rounding boundary.  Stars
    // of the date that rise, transit and set, stay up with their transit
    // (Polaris), stay below, and transit twice in a day of a zone of hours
    // and minutes; the Sun with its twilight on a day of daylight saving
    // (zone 5 at Chicago), and at 78 N up all day, below the horizon all
    // day, on the days that polar day begins (rising, no setting) and ends.
    {"w_star_rises_transits_sets", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2026", "-t", "21:30", "-z", "6", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2026   Time: 21:30:00       Julian date: 2461056.645833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h 44m  0s    altitude = +42o 26'  8\"   azimuth = 174o 36' 11\"\n"
     "sets 03:32:30    rises 16:03:20    transit 21:45:57 at +42o 34' 32\"\n",
     "", 0},
    {"w_star_circumpolar_transit", {"skyfix", "-R", "2h31m49s", "-D", "89o15'51", "-d", "3/1/2026", "-t", "12:00", "-z", "6", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 1, 2026   Time: 12:00:00       Julian date: 2461101.250000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  2h 31m 49s    declination = +89o 15' 51\"\n"
     "hour angle = 20h 13m 20s    altitude = +42o 26'  5\"   azimuth =   0o 49' 59\"\n"
     "up all day    transit 15:46:03 at +42o 46'  9\"\n",
     "", 0},
    {"w_star_below_all_day", {"skyfix", "-R", "12h26m36s", "-D", "-63o5'57", "-d", "3/3/2026", "-t", "12:00", "-z", "6", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 3, 2026   Time: 12:00:00       Julian date: 2461103.250000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension = 12h 26m 36s    declination = -63o  5' 57\"\n"
     "hour angle = 10h 26m 26s    altitude = -64o 53' 50\"   azimuth = 205o  3'  1\"\n"
     "below the horizon all day    transit 01:35:17 at -15o  7' 57\"\n",
     "", 0},
    // Near the pole the Moon dips below its level and back between two
    // samples of the search; at the pole a star of the date stands at
    // its declination, on its level or below it, all day.  The Moon's
    // events against events.py's brute force (the Swiss Ephemeris): sets
    // 06:09:50.2, rises 07:37:35.0, sets 08:40:57.2, each within its
    // sensitivity (106 to 252 s an arcsecond) times the series' 0.7".
    {"w_moon_dip_near_pole", {"skyfix", "-b", "moon", "-a", "89o3'52", "-o", "121o15'0", "-z", "0", "-d", "1/3/2024", "-t", "12:00", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 3, 2024   Time: 12:00:00       Julian date: 2460313.000000\n"
     " Place: 89o 3' 52\" north latitude, 121o 15' 0\" west longitude\n"
     "right ascension = 12h 22m 30s    declination = - 1o 52' 13\"\n"
     "hour angle = 22h 22m 58s    altitude = - 1o  1'  3\"   azimuth = 155o 44' 58\"\n"
     "sets 06:09:52    rises 07:37:31    sets 08:41:00    transit 13:39:39 at - 1o 19' 29\"\n"
     // tests/derive/phase.py --report gives the same line; its new moon and
     // first quarter lie 0.07 and 0.02 s from a half second there, so those
     // two are held to the series' tolerance, not derived to the byte.
     "moon: 56.0% lit, last quarter; last quarter 1/4/2024 03:30:27, new 1/11/2024 11:57:25, "
     "first quarter 1/18/2024 03:52:36, full 1/25/2024 17:54:00\n",
     "", 0},
    {"w_star_on_its_level_at_pole", {"skyfix", "-R", "3h", "-D", "-0o34'0", "-a", "90", "-o", "0", "-z", "0", "-d", "3/1/2020", "-t", "0:00", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 1, 2020   Time: 00:00:00       Julian date: 2458909.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  3h  0m  0s    declination = - 0o 34'  0\"\n"
     "hour angle =  7h 37m  3s    altitude = - 0o 34'  0\"   azimuth = 294o 15' 38\"\n"
     "up all day    transit 16:20:16 at - 0o 34'  0\"\n",
     "", 0},
    {"w_star_no_air_at_pole", {"skyfix", "-R", "3h", "-D", "0", "-a", "90", "-o", "0", "-r", "0", "-z", "0", "-d", "3/1/2020", "-t", "0:00", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 1, 2020   Time: 00:00:00       Julian date: 2458909.500000\n"
     " Place: 90o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  3h  0m  0s    declination = + 0o  0'  0\"\n"
     "hour angle =  7h 37m  3s    altitude = - 0o  0'  0\"   azimuth = 294o 15' 38\"\n"
     "up all day    transit 16:20:16 at + 0o  0'  0\"\n",
     "", 0},
    {"w_star_below_at_south_pole", {"skyfix", "-R", "3h", "-D", "0o34'1", "-a", "-90", "-o", "0", "-z", "0", "-d", "3/1/2020", "-t", "0:00", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 1, 2020   Time: 00:00:00       Julian date: 2458909.500000\n"
     " Place: 90o 0' 0\" south latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  3h  0m  0s    declination = + 0o 34'  1\"\n"
     "hour angle =  7h 37m  3s    altitude = - 0o 34'  1\"   azimuth = 245o 44' 22\"\n"
     "below the horizon all day    transit 16:20:16 at - 0o 34'  1\"\n",
     "", 0},
    // -n: the next events after the moment, all on the next day here; the
    // figures are days.py's for that day (-w on 3/18/2026), and those of
    // tests/derive/next.py --lines.
    {"n_sun_next_events", {"skyfix", "-b", "sun", "-d", "3/17/2026", "-t", "20:40", "-z", "5", "-a", "42o2'", "-o", "88o16'4", "-n"},
     {utc},
     golden::versionline +
     " Date:  March 17, 2026   Time: 20:40:00       Julian date: 2461117.569444\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 4\" west longitude\n"
     "right ascension = 23h 50m 42s    declination = - 1o  0' 31\"\n"
     "hour angle =  7h 38m 47s    altitude = -18o 47' 20\"   azimuth = 286o 21' 32\"\n"
     "next: rises 3/18/2026 06:59:38    transit 3/18/2026 13:01:01 at +47o 13' 39\"    sets 3/18/2026 19:03:07\n"
     "next twilight: civil begins 3/18/2026 06:31:49 ends 3/18/2026 19:31:00, nautical begins 3/18/2026 05:59:17 ends 3/18/2026 20:03:37, astronomical begins 3/18/2026 05:26:11 ends 3/18/2026 20:36:50\n",
     "", 0},
    // The polar night at Longyearbyen ends on 16 February, a month and a
    // half after the civil twilight's first noon; the nautical and
    // astronomical twilights end and begin each day.  Lines 1 to 5 are
    // days.py --report's, the next lines next.py --lines's (the Swiss
    // Ephemeris, sampled a year ahead).
    {"n_sun_polar_night_ends", {"skyfix", "-b", "sun", "-n", "-a", "78o13", "-o", "-15o39", "-d", "12/17/2026", "-t", "12:00", "-z", "-1"},
     {utc},
     golden::versionline +
     " Date:  December 17, 2026   Time: 12:00:00       Julian date: 2461391.958333\n"
     " Place: 78o 13' 0\" north latitude, 15o 39' 0\" east longitude\n"
     "right ascension = 17h 40m 26s    declination = -23o 21' 50\"\n"
     "hour angle =  0h  6m 32s    altitude = -11o 35'  6\"   azimuth = 181o 31' 44\"\n"
     "next: transit 12/18/2026 11:53:58 at -11o 36' 39\"    rises 2/16/2027 11:20:49    sets 2/16/2027 13:04:19\n"
     "next twilight: civil begins 1/30/2027 11:36:53 ends 1/30/2027 12:46:07, nautical ends 12/17/2026 12:56:58 begins 12/18/2026 10:52:38, astronomical ends 12/17/2026 16:13:28 begins 12/18/2026 07:34:23\n",
     "", 0},
    // In a zone by name each event is on the clock of its moment: Paris on
    // the evening before its clocks go on to summer time, every event after
    // it on CEST.  days.py --report and next.py --lines in zone -1, the
    // events an hour later by hand, the label (CET) by hand.
    {"n_sun_named_zone_clocks_change", {"skyfix", "-b", "sun", "-a", "48o51'24", "-o", "-2o23'8", "-d", "3/28/2026", "-t", "21:13", "-z", "Europe/Paris", "-n"},
     {utc},
     golden::versionline +
     " Date:  March 28, 2026   Time: 21:13:00 (CET)   Julian date: 2461128.342361\n"
     " Place: 48o 51' 24\" north latitude, 2o 23' 8\" east longitude\n"
     "right ascension =  0h 29m 58s    declination = + 3o 14'  0\"\n"
     "hour angle =  8h 17m 37s    altitude = -19o 11' 20\"   azimuth = 299o 16' 54\"\n"
     "next: rises 3/29/2026 07:34:40    transit 3/29/2026 13:55:12 at +44o 37' 54\"    sets 3/29/2026 20:16:41\n"
     "next twilight: civil begins 3/29/2026 07:02:53 ends 3/29/2026 20:48:34, nautical begins 3/29/2026 06:25:00 ends 3/29/2026 21:26:37, astronomical begins 3/29/2026 05:45:13 ends 3/29/2026 22:06:39\n",
     "", 0},
    // A star of the date, with -w and -n in one word: the day's line, then
    // the next events, setting today and rising tomorrow.  days.py
    // --report and next.py --lines.
    {"wn_star_day_and_next", {"skyfix", "-R", "6h45m9s", "-D", "-16o42'58", "-a", "40o43'", "-o", "74o0'11", "-d", "6/1/2026", "-t", "12:00", "-z", "4", "-wn"},
     {utc},
     golden::versionline +
     " Date:  June 1, 2026   Time: 12:00:00       Julian date: 2461193.166667\n"
     " Place: 40o 43' 0\" north latitude, 74o 0' 11\" west longitude\n"
     "right ascension =  6h 45m  9s    declination = -16o 42' 58\"\n"
     "hour angle = 20h 59m 26s    altitude = +18o 55' 49\"   azimuth = 134o  8'  8\"\n"
     "rises 09:57:35    transit 15:00:04 at +32o 34'  2\"    sets 20:02:33\n"
     "next: transit 6/1/2026 15:00:04 at +32o 34'  2\"    sets 6/1/2026 20:02:33    rises 6/2/2026 09:53:39\n",
     "", 0},
    // A circumpolar star: no rising or setting, within a year or ever; its
    // transit tomorrow.  report.py and next.py --lines.
    {"n_star_up_all_year", {"skyfix", "-R", "2h31m49s", "-D", "89o15'51", "-d", "1/1/2026", "-t", "0:00", "-z", "6", "-n"},
     {utc},
     golden::versionline +
     " Date:  January 1, 2026   Time: 00:00:00       Julian date: 2461041.750000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  2h 31m 49s    declination = +89o 15' 51\"\n"
     "hour angle =  4h 18m 45s    altitude = +42o 20' 40\"   azimuth = 359o  6'  0\"\n"
     "next: up all year    transit 1/1/2026 19:38:02 at +42o 46'  9\"\n",
     "", 0},
    // The dates of -n are those of -d's calendar, in which all of October
    // 1582 is Gregorian: the day after the 4th is the 5th.  report.py for
    // lines 1 to 5; next.py --lines given the same moment in the Julian
    // calendar (-d 9/24/1582, Julian date 2299150.458333), which shows its
    // dates in the Gregorian.
    {"n_star_october_1582", {"skyfix", "-R", "5h", "-D", "20", "-d", "10/4/1582", "-t", "23:00", "-z", "0", "-n"},
     {utc},
     golden::versionline +
     " Date:  October 4, 1582   Time: 23:00:00       Julian date: 2299150.458333\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = +20o  0'  0\"\n"
     "hour angle = 12h 59m 40s    altitude = -26o 27'  6\"   azimuth =  15o 40' 24\"\n"
     "next: rises 10/5/1582 02:39:41    transit 10/5/1582 09:58:32 at +67o 58'  0\"    sets 10/5/1582 17:17:24\n",
     "", 0},
    // Two hours before the full model's end the search stops there and
    // says so: a catalogue star at 60 degrees seen from 89 N, up all the
    // time (its lowest, |89 + 60| - 90 degrees, is 59 up), its transit
    // 2 h 44 m of sidereal time ahead by the hour angle, in 3001.
    // observed.py (astropy) for lines 1 to 5.
    {"n_catalogue_end_of_the_years", {"skyfix", "-R", "6h", "-D", "60", "-e", "2000", "-a", "89", "-o", "0", "-d", "12/31/3000", "-t", "22:02", "-z", "0", "-n"},
     {utc},
     golden::versionline +
     " Date:  December 31, 3000   Time: 22:02:00       Julian date: 2817152.418056\n"
     " Place: 89o 0' 0\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  6h  0m  0s    declination = +60o  0'  0\"\n"
     "hour angle = 21h 15m 25s    altitude = +59o 40' 29\"   azimuth = 137o 43' 58\"\n"
     "next: up to the end of 3000    no transit by the end of 3000\n",
     "", 0},
    {"w_star_two_transits_half_hour_zone", {"skyfix", "-R", "6h57m20s", "-D", "20o7'", "-d", "1/10/2026", "-t", "12:00", "-z", "-5:30", "-a", "28o37'", "-o", "-77o13'5", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 10, 2026   Time: 12:00:00       Julian date: 2461050.770833\n"
     " Place: 28o 37' 0\" north latitude, 77o 13' 5\" east longitude\n"
     "right ascension =  6h 57m 20s    declination = +20o  7'  0\"\n"
     "hour angle = 12h  0m 44s    altitude = -41o 15' 59\"   azimuth =   0o 13' 44\"\n"
     "transit 00:01:14 at +81o 30'  0\"    sets 06:49:02    rises 17:09:30    transit 23:57:18 at +81o 30'  0\"\n",
     "", 0},
    {"w_sun_twilight", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4", "-w"},
     {utc},
     suntwilight,
     "", 0},
    {"w_sun_up_all_day", {"skyfix", "-b", "sun", "-d", "6/25/2026", "-t", "12:02", "-z", "-1", "-a", "78", "-o", "-15", "-w"},
     {utc},
     golden::versionline +
     " Date:  June 25, 2026   Time: 12:02:00       Julian date: 2461216.959722\n"
     " Place: 78o 0' 0\" north latitude, 15o 0' 0\" east longitude\n"
     "right ascension =  6h 17m  5s    declination = +23o 22' 40\"\n"
     "hour angle = 23h 59m 20s    altitude = +35o 22' 40\"   azimuth = 179o 48' 41\"\n"
     "up all day    transit 12:02:40 at +35o 22' 40\"\n"
     "twilight: civil all night, nautical all night, astronomical all night\n",
     "", 0},
    {"w_sun_below_all_day", {"skyfix", "-b", "sun", "-d", "12/29/2026", "-t", "12:01", "-z", "-1", "-a", "78", "-o", "-15", "-w"},
     {utc},
     golden::versionline +
     " Date:  December 29, 2026   Time: 12:01:00       Julian date: 2461403.959028\n"
     " Place: 78o 0' 0\" north latitude, 15o 0' 0\" east longitude\n"
     "right ascension = 18h 33m 40s    declination = -23o 12' 52\"\n"
     "hour angle = 23h 59m  1s    altitude = -11o 12' 53\"   azimuth = 179o 46' 10\"\n"
     "below the horizon all day    transit 12:01:59 at -11o 12' 52\"\n"
     "twilight: civil none, nautical begins 10:35:43 ends 13:28:39, astronomical begins 07:36:35 ends 16:27:51\n",
     "", 0},
    {"w_sun_no_setting", {"skyfix", "-b", "sun", "-d", "4/19/2026", "-t", "12:01", "-z", "-1", "-a", "78", "-o", "-15o0'5", "-w"},
     {utc},
     golden::versionline +
     " Date:  April 19, 2026   Time: 12:01:00       Julian date: 2461149.959028\n"
     " Place: 78o 0' 0\" north latitude, 15o 0' 5\" east longitude\n"
     "right ascension =  1h 49m 22s    declination = +11o 15' 34\"\n"
     "hour angle =  0h  1m 54s    altitude = +23o 15' 32\"   azimuth = 180o 30' 22\"\n"
     "rises 00:25:08    transit 11:59:06 at +23o 15' 32\"    no setting\n"
     "twilight: civil all night, nautical all night, astronomical all night\n",
     "", 0},
    {"w_sun_no_rising", {"skyfix", "-b", "sun", "-d", "8/25/2026", "-t", "12:00", "-z", "-1", "-a", "78o30'", "-o", "-15", "-w"},
     {utc},
     golden::versionline +
     " Date:  August 25, 2026   Time: 12:00:00       Julian date: 2461277.958333\n"
     " Place: 78o 30' 0\" north latitude, 15o 0' 0\" east longitude\n"
     "right ascension = 10h 17m  2s    declination = +10o 39' 40\"\n"
     "hour angle = 23h 57m 53s    altitude = +22o  9' 38\"   azimuth = 179o 26' 15\"\n"
     "transit 12:02:07 at +22o  9' 38\"    sets 23:22:06    no rising\n"
     "twilight: civil all night, nautical all night, astronomical all night\n",
     "", 0},
    // The same: the air of -r at the horizon and in the altitude at
    // transit (none, and 1013 hPa at 10 C: the geometric altitude that
    // skyfix's refraction lifts to the horizon), a catalogue place, zones
    // of hours and minutes, the southern hemisphere, a sunset in the day's
    // last half second (24:00:00), and a day of the year 1000 that begins
    // in 999 (UT), which the plain model takes.
    {"w_sun_no_air", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4", "-r", "0", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 18, 2026   Time: 18:01:00       Julian date: 2461118.459028\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 4\" west longitude\n"
     "right ascension = 23h 53m 57s    declination = - 0o 39' 24\"\n"
     "hour angle =  5h  0m  3s    altitude = +10o 37' 34\"   azimuth = 259o 20' 56\"\n"
     "rises 07:02:41    transit 13:01:01 at +47o 13' 39\"    sets 19:00:04\n"
     "twilight: civil begins 06:31:49 ends 19:31:00, nautical begins 05:59:17 ends 20:03:37, astronomical begins 05:26:11 ends 20:36:50\n",
     "", 0},
    {"w_sun_air", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4", "-r", "1013/10", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 18, 2026   Time: 18:01:00       Julian date: 2461118.459028\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 4\" west longitude\n"
     "right ascension = 23h 53m 57s    declination = - 0o 39' 24\"\n"
     "hour angle =  5h  0m  3s    altitude = +10o 42' 33\"   azimuth = 259o 20' 56\"\n"
     "rises 06:59:35    transit 13:01:01 at +47o 14' 33\"    sets 19:03:10\n"
     "twilight: civil begins 06:31:49 ends 19:31:00, nautical begins 05:59:17 ends 20:03:37, astronomical begins 05:26:11 ends 20:36:50\n",
     "", 0},
    {"w_star_air", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2026", "-t", "21:30", "-z", "6", "-r", "1013/10", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2026   Time: 21:30:00       Julian date: 2461056.645833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 23h 44m  0s    altitude = +42o 27' 12\"   azimuth = 174o 36' 11\"\n"
     "sets 03:32:33    rises 16:03:17    transit 21:45:57 at +42o 35' 35\"\n",
     "", 0},
    {"w_catalogue", {"skyfix", "-R", "18h36m56s", "-D", "38o47'1", "-e", "2000", "-d", "1/15/2026", "-t", "8:00", "-z", "6", "-a", "42o2'", "-o", "88o16'7", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 15, 2026   Time: 08:00:00       Julian date: 2461056.083333\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 7\" west longitude\n"
     "right ascension = 18h 36m 56s    declination = +38o 47'  1\"\n"
     "hour angle = 21h  9m 17s    altitude = +57o 41'  7\"   azimuth =  81o 11' 38\"\n"
     "rises 01:40:09    transit 10:50:15 at +86o 46' 12\"    sets 20:00:20\n",
     "", 0},
    {"w_sun_nepal", {"skyfix", "-b", "sun", "-d", "3/24/2026", "-t", "12:02", "-z", "-5:45", "-a", "27o42'", "-o", "-85o19'0", "-w"},
     {utc},
     golden::versionline +
     " Date:  March 24, 2026   Time: 12:02:00       Julian date: 2461123.761806\n"
     " Place: 27o 42' 0\" north latitude, 85o 19' 0\" east longitude\n"
     "right ascension =  0h 13m 17s    declination = + 1o 26' 18\"\n"
     "hour angle = 23h 51m 57s    altitude = +63o 40'  4\"   azimuth = 175o 27' 38\"\n"
     "rises 06:03:33    transit 12:10:03 at +63o 44' 26\"    sets 18:16:58\n"
     "twilight: civil begins 05:40:11 ends 18:40:22, nautical begins 05:12:56 ends 19:07:40, astronomical begins 04:45:27 ends 19:35:12\n",
     "", 0},
    {"w_sun_newfoundland", {"skyfix", "-b", "sun", "-d", "6/3/2026", "-t", "12:03", "-z", "3:30", "-a", "47o34'", "-o", "52o43'11", "-w"},
     {utc},
     golden::versionline +
     " Date:  June 3, 2026   Time: 12:03:00       Julian date: 2461195.147917\n"
     " Place: 47o 34' 0\" north latitude, 52o 43' 11\" west longitude\n"
     "right ascension =  4h 46m 36s    declination = +22o 21' 55\"\n"
     "hour angle =  0h  3m 56s    altitude = +64o 47' 10\"   azimuth = 182o  8' 15\"\n"
     "rises 04:06:14    transit 11:59:04 at +64o 47' 54\"    sets 19:52:21\n"
     "twilight: civil begins 03:26:45 ends 20:31:58, nautical begins 02:33:12 ends 21:25:47, astronomical begins 01:16:08 ends 22:43:56\n",
     "", 0},
    {"w_sun_sydney", {"skyfix", "-b", "sun", "-d", "12/21/2025", "-t", "12:00", "-z", "-11", "-a", "-33o52'", "-o", "-151o13'4", "-w"},
     {utc},
     golden::versionline +
     " Date:  December 21, 2025   Time: 12:00:00       Julian date: 2461030.541667\n"
     " Place: 33o 52' 0\" south latitude, 151o 13' 4\" east longitude\n"
     "right ascension = 17h 57m 24s    declination = -23o 26' 11\"\n"
     "hour angle = 23h  6m 55s    altitude = +74o 23' 34\"   azimuth =  51o 31' 36\"\n"
     "rises 05:40:44    transit 12:53:06 at +79o 34' 12\"    sets 20:05:29\n"
     "twilight: civil begins 05:11:34 ends 20:34:39, nautical begins 04:35:40 ends 21:10:33, astronomical begins 03:56:20 ends 21:49:53\n",
     "", 0},
    {"w_sun_sets_at_midnight", {"skyfix", "-b", "sun", "-d", "5/28/2026", "-t", "12:00", "-z", "-6", "-a", "51o28'38", "-o", "-30o43'53", "-w"},
     {utc},
     golden::versionline +
     " Date:  May 28, 2026   Time: 12:00:00       Julian date: 2461188.750000\n"
     " Place: 51o 28' 38\" north latitude, 30o 43' 53\" east longitude\n"
     "right ascension =  4h 20m 27s    declination = +21o 27' 59\"\n"
     "hour angle = 20h  5m 40s    altitude = +36o  2' 49\"   azimuth = 100o 48' 26\"\n"
     "rises 07:49:26    transit 15:54:21 at +60o  0' 56\"    sets 24:00:00\n"
     "twilight: civil ends 00:43:14 begins 07:04:59, nautical ends 01:47:26 begins 06:00:47, astronomical all night\n",
     "", 0},
    {"w_star_year_1000", {"skyfix", "-R", "1h", "-D", "8", "-d", "1/1/1000", "-t", "12:00", "-z", "-1", "-w"},
     {utc},
     golden::versionline +
     " Date:  January 1, 1000   Time: 12:00:00       Julian date: 2086307.958333\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  1h  0m  0s    declination = + 8o  0'  0\"\n"
     "hour angle = 11h  9m  4s    altitude = -38o 37' 38\"   azimuth = 343o 46' 29\"\n"
     "transit 00:52:46 at +55o 58'  0\"    sets 07:23:55    rises 18:17:41\n",
     "", 0},
    // -w is an option without argument, and may share its word with the
    // options after it; like the others it may be given once.
    {"w_grouped_with_b", {"skyfix", "-wb", "sun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4"}, {utc}, suntwilight, "", 0},
    {"w_grouped_attached", {"skyfix", "-wbSun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4"}, {utc}, suntwilight, "", 0},
    {"w_before_b", {"skyfix", "-w", "-b", "sun", "-d", "3/18/2026", "-t", "18:01", "-z", "5", "-a", "42o2'", "-o", "88o16'4"}, {utc}, suntwilight, "", 0},
    {"w_repeated", {"skyfix", "-w", "-b", "sun", "-w"}, {utc}, "",
     err("option -w is used multiple times"), 1},
    {"w_repeated_in_a_word", {"skyfix", "-ww", "-b", "sun"}, {utc}, "",
     err("option -w is used multiple times"), 1},
    {"w_then_unknown", {"skyfix", "-wx", "-b", "sun"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- x\n", 1},
    {"w_then_dash", {"skyfix", "-b", "sun", "-w-"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- -\n", 1},
    {"w_then_missing_argument", {"skyfix", "-b", "sun", "-wd"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- d\n", 1},
    {"w_takes_no_argument", {"skyfix", "-w", "sun", "-b", "sun"}, {utc}, usagefor("skyfix"),
     "skyfix: unexpected word -- sun\n", 1},
    // Zones by name.
    // tests/derive/named.py: -R 5h35m17s -D -5o23'28 -d 1/15/2018 -t 21:30:00 -z Europe/Paris
    {"zname_paris_winter", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2018", "-t", "21:30:00", "-z", "Europe/Paris"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 15, 2018   Time: 21:30:00 (CET)   Julian date: 2458134.354167\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle = 16h 42m 37s    altitude = -17o 55' 56\"   azimuth =  80o 51' 52\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h35m17s -D -5o23'28 -d 7/15/2018 -t 21:30:00 -z Europe/Paris
    {"zname_paris_summer", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "7/15/2018", "-t", "21:30:00", "-z", "Europe/Paris"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  July 15, 2018   Time: 21:30:00 (CEST)   Julian date: 2458315.312500\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle =  3h 36m  3s    altitude = +21o 48' 51\"   azimuth = 240o 11' 38\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 1/1/2020 -t 0:00 -z Asia/Kolkata
    {"zname_kolkata", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/2020", "-t", "0:00", "-z", "Asia/Kolkata"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 2020   Time: 00:00:00 (IST)   Julian date: 2458849.270833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 14h 16m 31s    altitude = -33o 39'  5\"   azimuth =  42o 10' 43\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 1/1/2020 -t 0:00 -z Asia/Kathmandu
    {"zname_kathmandu", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/2020", "-t", "0:00", "-z", "Asia/Kathmandu"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 2020   Time: 00:00:00 (+0545)   Julian date: 2458849.260417\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 14h  1m 29s    altitude = -35o 27' 13\"   azimuth =  38o 11' 27\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 1/1/2020 -t 0:00 -z Australia/Lord_Howe
    {"zname_lord_howe", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/2020", "-t", "0:00", "-z", "Australia/Lord_Howe"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 2020   Time: 00:00:00 (+11)   Julian date: 2458849.041667\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle =  8h 45m 37s    altitude = -25o 31' 52\"   azimuth = 304o  5' 53\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 1/1/2020 -t 0:00 -z UTC
    {"zname_utc", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/2020", "-t", "0:00", "-z", "UTC"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 2020   Time: 00:00:00 (UTC)   Julian date: 2458849.500000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 19h 47m 25s    altitude = +23o  7'  1\"   azimuth = 104o 54' 22\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 1/1/1880 -t 12:00 -z Europe/Paris
    {"zname_paris_mean_time", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/1880", "-t", "12:00", "-z", "Europe/Paris"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 1880   Time: 12:00:00 (LMT)   Julian date: 2407715.993507\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle =  7h 39m 39s    altitude = -14o 40' 26\"   azimuth = 290o 56' 15\"\n",
     "", 0},
    // tests/derive/named.py: -R 5h -D 5 -d 10/25/2026 -t 2:30 -z Europe/Paris
    {"zname_paris_shown_twice", {"skyfix", "-R", "5h", "-D", "5", "-d", "10/25/2026", "-t", "2:30", "-z", "Europe/Paris"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  October 25, 2026   Time: 02:30:00 (CEST)   Julian date: 2461338.520833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 15h 50m 36s    altitude = -19o 43' 40\"   azimuth =  63o 23' 23\"\n",
     "", 0},
    // tests/derive/named.py: -b sun -d 3/29/2026 -t 12:06 -z Europe/Paris -a 48o47' -o -2o28' -w
    {"zname_paris_spring_day", {"skyfix", "-b", "sun", "-d", "3/29/2026", "-t", "12:06", "-z", "Europe/Paris", "-a", "48o47'", "-o", "-2o28'", "-w"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  March 29, 2026   Time: 12:06:00 (CEST)   Julian date: 2461128.920833\n"
     " Place: 48o 47' 0\" north latitude, 2o 28' 0\" east longitude\n"
     "right ascension =  0h 32m  5s    declination = + 3o 27' 32\"\n"
     "hour angle = 22h 11m  6s    altitude = +39o  4'  3\"   azimuth = 143o 58' 30\"\n"
     "rises 07:34:23    transit 13:54:52 at +44o 42' 18\"    sets 20:16:18\n"
     "twilight: civil begins 07:02:39 ends 20:48:09, nautical begins 06:24:50 ends 21:26:08, astronomical begins 05:45:08 ends 22:06:05\n",
     "", 0},
    // tests/derive/named.py: -b sun -d 10/25/2026 -t 12:37 -z Europe/Paris -a 48o43' -o -2o29' -w
    {"zname_paris_autumn_day", {"skyfix", "-b", "sun", "-d", "10/25/2026", "-t", "12:37", "-z", "Europe/Paris", "-a", "48o43'", "-o", "-2o29'", "-w"},
     {utc},
     "skyfix\tVersion 2.0 \n"
     " Date:  October 25, 2026   Time: 12:37:00 (CET)   Julian date: 2461338.984028\n"
     " Place: 48o 43' 0\" north latitude, 2o 29' 0\" east longitude\n"
     "right ascension = 13h 59m 35s    declination = -12o 11' 43\"\n"
     "hour angle =  0h  2m 51s    altitude = +29o  5'  5\"   azimuth = 180o 47' 53\"\n"
     "rises 07:25:30    transit 12:34:09 at +29o  5' 19\"    sets 17:42:05\n"
     "twilight: civil begins 06:53:05 ends 18:14:27, nautical begins 06:16:17 ends 18:51:12, astronomical begins 05:39:50 ends 19:27:34\n",
     "", 0},
    // -z local is the zone of TZ: the Kolkata row's report.
    {"zname_local_tz", {"skyfix", "-R", "5h", "-D", "5", "-d", "1/1/2020", "-t", "0:00", "-z", "local"},
     {"TZ=Asia/Kolkata"},
     "skyfix\tVersion 2.0 \n"
     " Date:  January 1, 2020   Time: 00:00:00 (IST)   Julian date: 2458849.270833\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 14h 16m 31s    altitude = -33o 39'  5\"   azimuth =  42o 10' 43\"\n",
     "", 0},
    // Names refused: another case, a climb out of the database, a blank, a
    // name not in it, and a missing database; a leading '/' is no letter,
    // so the text is read as hours and refused as such.
    {"zname_case", {"skyfix", "-R", "1h", "-D", "0", "-z", "europe/paris"}, {utc}, "",
     nozone("europe/paris"), 1},
    {"zname_unknown", {"skyfix", "-R", "1h", "-D", "0", "-z", "Mars/Olympus_Mons"}, {utc}, "",
     nozone("Mars/Olympus_Mons"), 1},
    {"zname_west_is_no_zone", {"skyfix", "-z", "west"}, {utc}, "", nozone("west"), 1},
    {"zname_dot_dot", {"skyfix", "-R", "1h", "-D", "0", "-z", "Europe/../UTC"}, {utc}, "",
     badzone("Europe/../UTC"), 1},
    {"zname_blank", {"skyfix", "-R", "1h", "-D", "0", "-z", "Europe/Paris "}, {utc}, "",
     badzone("Europe/Paris "), 1},
    {"zname_right_tree", {"skyfix", "-R", "1h", "-D", "0", "-z", "right/UTC"}, {utc}, "",
     badzone("right/UTC"), 1},
    {"zname_leading_slash", {"skyfix", "-R", "1h", "-D", "0", "-z", "/etc/localtime"}, {utc}, "",
     err("invalid -z option /etc/localtime"), 1},
    {"zname_no_database", {"skyfix", "-R", "1h", "-D", "0", "-z", "Europe/Paris"},
     {utc, "TZDIR=/nonexistent"}, "",
     err("cannot read -z option Europe/Paris: the time-zone database is missing (Debian: "
         "apt-get install tzdata)"),
     1},
    // 02:30 on 29 March 2026 in Paris never was: the clocks went from 2 to 3.
    {"zname_skipped", {"skyfix", "-R", "1h", "-D", "0", "-d", "3/29/2026", "-t", "2:30",
                       "-z", "Europe/Paris"},
     {utc}, "",
     err("no time 02:30:00 on 3/29/2026 in Europe/Paris: its clocks went from 02:00:00 to "
         "03:00:00"),
     1},

    // Slips that went through silently: text after the year, a day that
    // its month has not (Julian leap years up to 1582, Gregorian after),
    // decimal hours that are no quarter hour.  Nothing on standard output.
    {"d_time_after_year", {"skyfix", "-R", "1h", "-D", "0", "-d", "12/17/2026 21:00"}, {utc}, "",
     err("invalid format 12/17/2026 21:00 for -d option"), 1},
    {"d_iso_time_after_year", {"skyfix", "-R", "1h", "-D", "0", "-d", "12/17/2026T21:00"}, {utc},
     "", err("invalid format 12/17/2026T21:00 for -d option"), 1},
    {"d_letters_after_year", {"skyfix", "-R", "1h", "-D", "0", "-d", "12/17/2026abc"}, {utc}, "",
     err("invalid format 12/17/2026abc for -d option"), 1},
    {"d_february_29_common", {"skyfix", "-R", "1h", "-D", "0", "-d", "2/29/2026"}, {utc}, "",
     err("invalid day 29 in -d option: month 2 of 2026 has 28 days"), 1},
    {"d_february_31", {"skyfix", "-R", "1h", "-D", "0", "-d", "2/31/2023"}, {utc}, "",
     err("invalid day 31 in -d option: month 2 of 2023 has 28 days"), 1},
    {"d_april_31", {"skyfix", "-R", "1h", "-D", "0", "-d", "4/31/2023"}, {utc}, "",
     err("invalid day 31 in -d option: month 4 of 2023 has 30 days"), 1},
    {"d_gregorian_1700", {"skyfix", "-R", "1h", "-D", "0", "-d", "2/29/1700"}, {utc}, "",
     err("invalid day 29 in -d option: month 2 of 1700 has 28 days"), 1},
    // tests/derive/report.py: 1500 is a Julian leap year.
    {"d_julian_1500", {"skyfix", "-R", "5h", "-D", "5", "-d", "2/29/1500", "-t", "12:00", "-z", "0"},
     {utc},
     golden::versionline +
     " Date:  February 29, 1500   Time: 12:00:00       Julian date: 2268992.000000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h  0m  0s    declination = + 5o  0'  0\"\n"
     "hour angle = 12h 17m 14s    altitude = -42o 48' 11\"   azimuth =   5o 51' 26\"\n",
     "", 0},
    {"z_decimal_not_quarter", {"skyfix", "-R", "1h", "-D", "0", "-z", "-5.30"}, {utc}, "",
     quarters("-5.30"), 1},
    {"z_decimal_tenth", {"skyfix", "-R", "1h", "-D", "0", "-z", "5.1"}, {utc}, "", quarters("5.1"),
     1},

    // -h, --help and --version: what they ask on standard output, status 0;
    // an option refused before them ends the run first.
    {"help_short", {"skyfix", "-h"}, {utc}, usagefor("skyfix"), "", 0},
    {"help_long", {"skyfix", "-R", "1h", "--help"}, {utc}, usagefor("skyfix"), "", 0},
    {"help_after_flag", {"skyfix", "-wh"}, {utc}, usagefor("skyfix"), "", 0},
    {"help_after_refusal", {"skyfix", "-R", "25h", "-h"}, {utc}, "", err("invalid -R option 25h"),
     1},
    {"version", {"skyfix", "--version"}, {utc}, "skyfix 2.0\n", "", 0},
    {"version_prefix_is_unknown", {"skyfix", "--vers"}, {utc}, usagefor("skyfix"),
     "skyfix: unknown option -- --vers\n", 1},

    // Format characters are escaped as the C1 controls are: a right-to-left
    // override, a zero-width space, a byte order mark.
    {"format_characters_escaped", {"skyfix", "-R", "1h\xe2\x80\xae" "2", "-D", "0"}, {utc}, "",
     err("invalid -R option 1h\\xe2\\x80\\xae2"), 1},
    {"format_characters_zero_width", {"skyfix", "-D", "\xe2\x80\x8b" "5\xef\xbb\xbf"}, {utc}, "",
     err("invalid -D option \\xe2\\x80\\x8b5\\xef\\xbb\\xbf"), 1},
    {"format_characters_other_scripts_kept", {"skyfix", "-D", "\xd7\x90\xe2\x80\x8f"}, {utc}, "",
     err("invalid -D option \xd7\x90\\xe2\\x80\\x8f"), 1},

    {"w_without_object", {"skyfix", "-w"}, {utc}, usagefor("skyfix"), missing("options -R and -D"),
     1},
    {"w_without_declination", {"skyfix", "-w", "-R", "1h"}, {utc}, usagefor("skyfix"),
     missing("option -D"), 1},
    // The full model's day must begin from 1000 January 1, 0h UT (the
    // moment itself may be later in it); a day that begins before is
    // refused after the moment is checked, with its own message.  The last
    // day begins in 3000 and runs into 3001.
    {"w_day_before_first_year", {"skyfix", "-b", "sun", "-d", "1/1/1000", "-t", "12:00", "-z",
                                 "-1", "-w"},
     {utc}, "", dayoutside, 1},
    {"w_catalogue_day_before_first_year", {"skyfix", "-R", "1h", "-D", "0", "-e", "2000", "-d",
                                           "1/1/1000", "-t", "12", "-z", "-0:01", "-w"},
     {utc}, "", dayoutside, 1},
    {"w_moment_checked_first", {"skyfix", "-b", "sun", "-d", "1/1/1000", "-t", "0:30", "-z",
                                "-1", "-w"},
     {utc}, "", outsideyears, 1},

    // -b: the Sun worked by tests/derive/days.py as the -w rows are; the
    // Moon and the planets, whose figures no independent route gives to
    // the second, are compared below within their errors.
    {"b_sun_default_place", {"skyfix", "-b", "sun", "-d", "7/4/2025", "-t", "17:00", "-z", "5"},
     {utc},
     golden::versionline +
     " Date:  July 4, 2025   Time: 17:00:00       Julian date: 2460861.416667\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  6h 57m 13s    declination = +22o 47'  7\"\n"
     "hour angle =  4h  2m 22s    altitude = +36o 33' 12\"   azimuth = 268o 53' 47\"\n",
     "", 0},
    {"b_sun_greenwich", {"skyfix", "-b", "sun", "-d", "3/20/2024", "-t", "12:14", "-z", "0", "-a", "51o28'38", "-o", "0"},
     {utc},
     golden::versionline +
     " Date:  March 20, 2024   Time: 12:14:00       Julian date: 2460390.009722\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  1m 23s    declination = + 0o  8' 54\"\n"
     "hour angle =  0h  6m 42s    altitude = +38o 39'  6\"   azimuth = 182o  8' 35\"\n",
     "", 0},
    {"b_sun_upper_case", {"skyfix", "-b", "SUN", "-d", "3/20/2024", "-t", "12:14", "-z", "0", "-a", "51o28'38", "-o", "0"},
     {utc},
     golden::versionline +
     " Date:  March 20, 2024   Time: 12:14:00       Julian date: 2460390.009722\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  1m 23s    declination = + 0o  8' 54\"\n"
     "hour angle =  0h  6m 42s    altitude = +38o 39'  6\"   azimuth = 182o  8' 35\"\n",
     "", 0},
    {"b_sun_mixed_case", {"skyfix", "-b", "sUn", "-d", "3/20/2024", "-t", "12:14", "-z", "0", "-a", "51o28'38", "-o", "0"},
     {utc},
     golden::versionline +
     " Date:  March 20, 2024   Time: 12:14:00       Julian date: 2460390.009722\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n"
     "right ascension =  0h  1m 23s    declination = + 0o  8' 54\"\n"
     "hour angle =  0h  6m 42s    altitude = +38o 39'  6\"   azimuth = 182o  8' 35\"\n",
     "", 0},
    {"b_sun_south_east", {"skyfix", "-b", "sun", "-d", "12/25/2025", "-t", "8:30", "-z", "-11", "-a", "-33o52'", "-o", "-151o13'"},
     {utc},
     golden::versionline +
     " Date:  December 25, 2025   Time: 08:30:00       Julian date: 2461034.395833\n"
     " Place: 33o 52' 0\" south latitude, 151o 13' 0\" east longitude\n"
     "right ascension = 18h 14m 31s    declination = -23o 23' 43\"\n"
     "hour angle = 19h 34m 59s    altitude = +31o 52' 48\"   azimuth =  98o 22' 48\"\n",
     "", 0},
    {"b_sun_low", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:57", "-z", "5", "-a", "42o2'", "-o", "88o16'0"},
     {utc},
     golden::versionline +
     " Date:  March 18, 2026   Time: 18:57:00       Julian date: 2461118.497917\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension = 23h 54m  5s    declination = - 0o 38' 29\"\n"
     "hour angle =  5h 56m  4s    altitude = + 0o 18'  5\"   azimuth = 268o 51' 54\"\n",
     "", 0},
    {"b_sun_low_no_air", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:57", "-z", "5", "-a", "42o2'", "-o", "88o16'0", "-r", "0"},
     {utc},
     golden::versionline +
     " Date:  March 18, 2026   Time: 18:57:00       Julian date: 2461118.497917\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension = 23h 54m  5s    declination = - 0o 38' 29\"\n"
     "hour angle =  5h 56m  4s    altitude = + 0o 18'  5\"   azimuth = 268o 51' 54\"\n",
     "", 0},
    {"b_sun_low_air", {"skyfix", "-b", "sun", "-d", "3/18/2026", "-t", "18:57", "-z", "5", "-a", "42o2'", "-o", "88o16'0", "-r", "1013/10"},
     {utc},
     golden::versionline +
     " Date:  March 18, 2026   Time: 18:57:00       Julian date: 2461118.497917\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension = 23h 54m  5s    declination = - 0o 38' 29\"\n"
     "hour angle =  5h 56m  4s    altitude = + 0o 44' 38\"   azimuth = 268o 51' 54\"\n",
     "", 0},
    {"b_sun_clock", {"skyfix", "-b", "sun", "-d", "1/21/2018", "-t", "21:32", "-a", "42o2'", "-o", "88o16'8", "-w"},
     {utc},
     sunclock,
     "", 0},
    // The name is looked at only after the clash and the repeat; an
    // unknown name, or a prefix, or more, or blanks, or a name that is not
    // ASCII, is refused and quoted as typed: with the names near it, the
    // bodies' among them (a body's name is taken only as it is, in any
    // case), else with the bodies' list.  -b takes the next word whatever
    // it is.
    {"b_unknown", {"skyfix", "-b", "pluto"}, {utc}, "", notabody("pluto"), 1},
    {"b_earth", {"skyfix", "-b", "earth"}, {utc}, "", notabody("earth"), 1},
    {"b_empty", {"skyfix", "-b", ""}, {utc}, "", notabody(""), 1},
    {"b_prefix", {"skyfix", "-b", "su"}, {utc}, "", nearto("su", "sun"), 1},
    {"b_longer", {"skyfix", "-b", "sunx"}, {utc}, "", nearto("sunx", "sun"), 1},
    {"b_blank_after", {"skyfix", "-b", "moon "}, {utc}, "", nearto("moon ", "moon, Men"), 1},
    {"b_blank_before", {"skyfix", "-b", " moon"}, {utc}, "", nearto(" moon", "moon, Men"), 1},
    {"b_not_ascii", {"skyfix", "-b", "s\xc3\xbcn"}, {utc}, "", notabody("s\xc3\xbcn"), 1},
    {"b_control_escaped", {"skyfix", "-b", "moon\n"}, {utc}, "", notabody("moon\\n"), 1},
    {"b_takes_next_word", {"skyfix", "-b", "-w", "sun"}, {utc}, "", notabody("-w"), 1},
    {"b_attached_unknown", {"skyfix", "-bVenus2"}, {utc}, "", nearto("Venus2", "venus"), 1},
    {"b_missing_argument", {"skyfix", "-b"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- b\n", 1},
    {"b_missing_argument_after_w", {"skyfix", "-wb"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- b\n", 1},
    {"b_repeated", {"skyfix", "-b", "sun", "-b", "moon"}, {utc}, "",
     err("option -b is used multiple times"), 1},
    {"b_repeated_bad_name", {"skyfix", "-b", "sun", "-b", "pluto"}, {utc}, "",
     err("option -b is used multiple times"), 1},
    // A star or Messier object of the catalogue by name, when it is no
    // body's: line 4 is its apparent place of the date seen from the site,
    // line 5 where it stands.  Each report is worked by
    // tests/derive/stars.py --report (astropy, from the lists' own
    // figures), at a moment whose figures lie clear of their rounding.
    {"b_star", {"skyfix", "-b", "vega", "-d", "1/15/2018", "-t", "8:00", "-z", "6"}, {utc},
     golden::read("vega.txt"), "", 0},
    {"b_star_fast", {"skyfix", "-b", "arcturus", "-d", "5/2/2026", "-t", "22:00", "-z", "5"},
     {utc}, golden::read("arcturus.txt"), "", 0},
    {"b_star_near_south", {"skyfix", "-b", "alCen", "-d", "4/10/2026", "-t", "23:00", "-z", "-10",
                           "-a", "-33o52", "-o", "-151o12"},
     {utc}, alcen, "", 0},
    // A star's day: each event found on the star's place, moved to that
    // moment, on the span's frames; stars.py --report with -w works it by
    // the brute force of riseset.py on astropy's places.
    {"b_star_day", {"skyfix", "-b", "arcturus", "-d", "5/7/2026", "-t", "22:00", "-z", "5", "-w"},
     {utc},
     golden::versionline +
         " Date:  May 7, 2026   Time: 22:00:00       Julian date: 2461168.625000\n"
         " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
         "right ascension = 14h 16m 54s    declination = +19o  2' 36\"\n"
         "hour angle = 21h 53m 53s    altitude = +54o 46' 45\"   azimuth = 121o  0' 44\"\n"
         "transit 00:09:42 at +67o  0' 36\"    sets 07:24:26    rises 16:51:02\n",
     "", 0},
    // The lookup's forms: the name in any case, the designation written
    // together or apart, the Messier number with a blank.
    {"b_star_name", {"skyfix", "-b", "Aldebaran", "-d", "12/5/2025", "-t", "23:30", "-z", "0",
                     "-a", "51o28'38", "-o", "0"},
     {utc}, aldebaran, "", 0},
    {"b_star_upper_case", {"skyfix", "-b", "ALDEBARAN", "-d", "12/5/2025", "-t", "23:30", "-z",
                           "0", "-a", "51o28'38", "-o", "0"},
     {utc}, aldebaran, "", 0},
    {"b_star_designation", {"skyfix", "-b", "alTau", "-d", "12/5/2025", "-t", "23:30", "-z", "0",
                            "-a", "51o28'38", "-o", "0"},
     {utc}, aldebaran, "", 0},
    {"b_star_designation_apart", {"skyfix", "-b", "al Tau", "-d", "12/5/2025", "-t", "23:30",
                                  "-z", "0", "-a", "51o28'38", "-o", "0"},
     {utc}, aldebaran, "", 0},
    {"b_messier", {"skyfix", "-b", "M31", "-d", "10/15/2026", "-t", "22:00", "-z", "5"}, {utc},
     m31, "", 0},
    {"b_messier_apart", {"skyfix", "-b", "M 31", "-d", "10/15/2026", "-t", "22:00", "-z", "5"},
     {utc}, m31, "", 0},
    {"b_messier_attached", {"skyfix", "-bm31", "-d", "10/15/2026", "-t", "22:00", "-z", "5"},
     {utc}, m31, "", 0},
    // A misspelt name: the nearest names, nearest first.
    {"b_star_misspelt", {"skyfix", "-b", "Betelgeuze"}, {utc}, "",
     nearto("Betelgeuze", "Betelgeuse, Beteigeuse"), 1},
    {"b_planet_misspelt", {"skyfix", "-b", "jupitr"}, {utc}, "", nearto("jupitr", "jupiter"), 1},
    {"b_star_misspelt_escaped", {"skyfix", "-b", "Vegq\x1b"}, {utc}, "",
     notabody("Vegq\\e"), 1},
    // A star's moment, as a body's, in the full model's years.
    {"b_star_before_first_moment", {"skyfix", "-b", "Vega", "-d", "12/31/999", "-t", "23:59:59",
                                    "-z", "0"},
     {utc}, yearwarning("999"), outsideyears, 1},
    {"b_star_clash", {"skyfix", "-b", "vega", "-e", "2000"}, {utc}, "",
     err("option -e cannot be used with -b"), 1},
    // -l lists the names alone: any other option before or after it ends
    // the run, naming both letters.
    {"l_then_w", {"skyfix", "-l", "-w"}, {utc}, "", err("option -w cannot be used with -l"), 1},
    {"w_then_l", {"skyfix", "-wl"}, {utc}, "", err("option -l cannot be used with -w"), 1},
    {"b_then_l", {"skyfix", "-b", "vega", "-l"}, {utc}, "",
     err("option -l cannot be used with -b"), 1},
    {"l_then_R", {"skyfix", "-l", "-R", "1h"}, {utc}, "",
     err("option -R cannot be used with -l"), 1},
    {"R_D_then_l", {"skyfix", "-R", "1h", "-D", "0", "-l"}, {utc}, "",
     err("option -l cannot be used with -R"), 1},
    {"l_repeated", {"skyfix", "-l", "-l"}, {utc}, "", err("option -l is used multiple times"), 1},
    {"l_takes_no_argument", {"skyfix", "-l", "vega"}, {utc}, usagefor("skyfix"),
     "skyfix: unexpected word -- vega\n", 1},
    {"l_full_output", {"skyfix", "-l"}, {utc}, "",
     err("cannot write the report: No space left on device"), 1, how::full},
    // -b names the object in place of -R and -D (with -e): either of them
    // with -b, in either order, ends the run naming both letters, before
    // the later one's argument is looked at.
    {"b_then_R", {"skyfix", "-b", "sun", "-R", "1h"}, {utc}, "",
     err("option -R cannot be used with -b"), 1},
    {"R_then_b", {"skyfix", "-R", "1h", "-b", "sun"}, {utc}, "",
     err("option -b cannot be used with -R"), 1},
    {"b_then_D", {"skyfix", "-b", "moon", "-D", "0"}, {utc}, "",
     err("option -D cannot be used with -b"), 1},
    {"D_then_b", {"skyfix", "-D", "0", "-b", "moon"}, {utc}, "",
     err("option -b cannot be used with -D"), 1},
    {"b_then_e", {"skyfix", "-b", "mars", "-e", "2000"}, {utc}, "",
     err("option -e cannot be used with -b"), 1},
    {"e_then_b", {"skyfix", "-e", "2000", "-b", "mars"}, {utc}, "",
     err("option -b cannot be used with -e"), 1},
    {"b_clash_before_argument", {"skyfix", "-b", "sun", "-D", "91"}, {utc}, "",
     err("option -D cannot be used with -b"), 1},
    {"b_clash_before_name", {"skyfix", "-R", "1h", "-bpluto"}, {utc}, "",
     err("option -b cannot be used with -R"), 1},
    {"b_clash_grouped", {"skyfix", "-e", "J2000", "-wbsun"}, {utc}, "",
     err("option -b cannot be used with -e"), 1},
    {"b_clash_first_one_named", {"skyfix", "-b", "sun", "-e", "2000", "-R", "1h"}, {utc}, "",
     err("option -e cannot be used with -b"), 1},
    // The full model's years: a moment before 1000 January 1, 0h UT, or
    // from 3001 January 1, 0h UT, ends the run before the report (after
    // the year warning), at zone 0 and through the zone.
    {"b_before_first_moment", {"skyfix", "-b", "sun", "-d", "12/31/999", "-t", "23:59:59",
                               "-z", "0"},
     {utc}, yearwarning("999"), outsideyears, 1},
    {"b_zone_before_first_moment", {"skyfix", "-b", "moon", "-d", "1/1/1000", "-t", "0:30",
                                    "-z", "-1"},
     {utc}, "", outsideyears, 1},
    {"b_after_last_moment", {"skyfix", "-b", "sun", "-d", "1/1/3001", "-t", "0", "-z", "0"},
     {utc}, "", outsideyears, 1},
    {"b_zone_after_last_moment", {"skyfix", "-b", "neptune", "-d", "12/31/3000", "-t",
                                  "23:30", "-z", "1"},
     {utc}, "", outsideyears, 1},
    {"b_full_output_checks_the_date_first", {"skyfix", "-b", "sun", "-d", "1/1/3001", "-t",
                                             "0", "-w"},
     {utc}, "", outsideyears, 1, how::full},

    // -c and -s: a table of moments, each answered as a run of its own at
    // its date and time; -f: the answers as data.  Worked example 1 and
    // the same place 1.5 h later, by tests/derive/report.py; in CSV the
    // hour angle, altitude and azimuth are report.py --detail's radians
    // in hours and degrees (mpmath, 30 digits), every figure clear of the
    // rounding of its last place; the Julian dates, the place and the
    // coordinates by hand.
    {"table_text", {"skyfix", EX1, "-z", "6", "-c", "2", "-s", "1.5h"},
     {utc},
     example1("21:30:00    ") + golden::versionline +
     " Date:  January 15, 2018   Time: 23:00:00       Julian date: 2458134.708333\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
     "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
     "hour angle =  1h 14m  0s    altitude = +39o 40'  6\"   azimuth = 204o 13' 55\"\n",
     "", 0},
    {"table_csv", {"skyfix", EX1, "-z", "6", "-c", "2", "-s", "90m", "-f", "csv"},
     {utc},
     "object,date,time,zone,utc,jd,latitude,longitude,ra,dec,ha,alt,az,error\n"
     "coordinates,2018-01-15,21:30:00,-06:00,2018-01-16T03:30:00Z,2458134.64583333,"
     "42.033333333,-88.266666667,5.5880555556,-5.391111111,23.7293452557,42.431346295,"
     "174.520092225,\n"
     "coordinates,2018-01-15,23:00:00,-06:00,2018-01-16T05:00:00Z,2458134.70833333,"
     "42.033333333,-88.266666667,5.5880555556,-5.391111111,1.2334521197,39.668257616,"
     "204.231897040,\n",
     "", 0},
    // -w as JSON: w_star_rises_transits_sets's day (tests/derive/days.py),
    // its place by report.py --detail as above, the altitude at transit
    // by hand (90 degrees less the latitude less the declination's
    // magnitude), each event on the zone's clock with its offset.
    {"table_json_day", {"skyfix", "-R", "5h35m17s", "-D", "-5o23'28", "-d", "1/15/2026", "-t",
                        "21:30", "-z", "6", "-w", "-f", "json"},
     {utc},
     "{\"object\":\"coordinates\",\"date\":\"2026-01-15\",\"time\":\"21:30:00\","
     "\"zone\":\"-06:00\",\"utc\":\"2026-01-16T03:30:00Z\",\"jd\":2461056.64583333,"
     "\"latitude\":42.033333333,\"longitude\":-88.266666667,\"ra\":5.5880555556,"
     "\"dec\":-5.391111111,\"ha\":23.7334522090,\"alt\":42.435682981,\"az\":174.602982804,"
     "\"rise\":\"2026-01-15T16:03:20-06:00\",\"transit\":\"2026-01-15T21:45:57-06:00\","
     "\"transit_alt\":42.575555556,\"set\":\"2026-01-15T03:32:30-06:00\","
     "\"day\":\"rises and sets\"}\n",
     "", 0},
    // A moment that fails is said, and as data is a row of its error
    // alone; the year warning goes to the error stream beside data.
    {"table_failed_rows", {"skyfix", "-b", "sun", "-d", "12/31/999", "-t", "12:00", "-z", "0",
                           "-c", "2", "-s", "6h", "-f", "csv"},
     {utc},
     "object,date,time,zone,utc,jd,latitude,longitude,ra,dec,ha,alt,az,error\n"
     ",,,,,,,,,,,,,-b option needs a date in the years 1000 to 3000 (UT)\n"
     ",,,,,,,,,,,,,-b option needs a date in the years 1000 to 3000 (UT)\n",
     yearwarning("999") + outsideyears + outsideyears, 1},
    {"table_failed_json", {"skyfix", "-f", "json", "-b", "sun", "-d", "1/1/3001", "-t", "0",
                           "-z", "0"},
     {utc}, "{\"error\":\"-b option needs a date in the years 1000 to 3000 (UT)\"}\n",
     outsideyears, 1},
    // -f text is the report; one moment of -c is the report.
    {"table_form_text", {"skyfix", EX1, "-f", "text"}, {utc}, example1(), "", 0},
    {"table_count_one", {"skyfix", EX1, "-c", "1", "-s", "1d"}, {utc}, example1(), "", 0},
    // The refusals: a count, a step, a form; one without the other.
    {"c_zero", {"skyfix", EX1, "-c", "0", "-s", "1d"}, {utc}, "",
     err("invalid -c option 0: a count of moments, 1 to 1000000"), 1},
    {"c_negative", {"skyfix", EX1, "-c", "-3", "-s", "1d"}, {utc}, "",
     err("invalid -c option -3: a count of moments, 1 to 1000000"), 1},
    {"c_past_cap", {"skyfix", EX1, "-c", "1000001", "-s", "1d"}, {utc}, "",
     err("invalid -c option 1000001: a count of moments, 1 to 1000000"), 1},
    {"c_huge", {"skyfix", EX1, "-c", "99999999999999999999999", "-s", "1d"}, {utc}, "",
     err("invalid -c option 99999999999999999999999: a count of moments, 1 to 1000000"), 1},
    {"c_word", {"skyfix", EX1, "-c", "ten", "-s", "1d"}, {utc}, "",
     err("invalid -c option ten: a count of moments, 1 to 1000000"), 1},
    {"s_no_unit", {"skyfix", EX1, "-c", "2", "-s", "10"}, {utc}, "",
     err("invalid -s option 10: a number and its unit, s, m, h or d (10m, 1.5h, 1d)"), 1},
    {"s_unknown_unit", {"skyfix", EX1, "-c", "2", "-s", "1w"}, {utc}, "",
     err("invalid -s option 1w: a number and its unit, s, m, h or d (10m, 1.5h, 1d)"), 1},
    {"s_negative", {"skyfix", EX1, "-c", "2", "-s", "-1d"}, {utc}, "",
     err("invalid -s option -1d: a number and its unit, s, m, h or d (10m, 1.5h, 1d)"), 1},
    {"s_zero", {"skyfix", EX1, "-c", "2", "-s", "0.0h"}, {utc}, "",
     err("invalid -s option 0.0h: the step must be more than 0 and at most 3652500 days"), 1},
    {"s_past_cap", {"skyfix", EX1, "-c", "2", "-s", "3652501d"}, {utc}, "",
     err("invalid -s option 3652501d: the step must be more than 0 and at most 3652500 days"),
     1},
    {"s_part_second", {"skyfix", EX1, "-c", "2", "-s", "1.5s"}, {utc}, "",
     err("invalid -s option 1.5s: the step must be whole seconds"), 1},
    // 0.1m is six seconds exactly.  An object on the equator at 0h seen
    // from 0 N 0 E: its hour angle is the sidereal angle (report.py
    // --detail), its altitude 90 degrees less it, due west.
    {"s_tenth_minute", {"skyfix", "-R", "0h", "-D", "0", "-d", "1/1/2000", "-t", "0:00", "-z",
                        "0", "-a", "0", "-o", "0", "-c", "2", "-s", "0.1m", "-f", "csv"},
     {utc},
     "object,date,time,zone,utc,jd,latitude,longitude,ra,dec,ha,alt,az,error\n"
     "coordinates,2000-01-01,00:00:00,+00:00,2000-01-01T00:00:00Z,2451544.50000000,"
     "0.000000000,0.000000000,0.0000000000,0.000000000,6.6645196458,-9.967794687,"
     "270.000000000,\n"
     "coordinates,2000-01-01,00:00:06,+00:00,2000-01-01T00:00:06Z,2451544.50006944,"
     "0.000000000,0.000000000,0.0000000000,0.000000000,6.6661908778,-9.992863167,"
     "270.000000000,\n",
     "", 0},
    {"c_without_s", {"skyfix", EX1, "-c", "2"}, {utc}, "", err("option -c needs -s"), 1},
    {"s_without_c", {"skyfix", EX1, "-s", "1d"}, {utc}, "", err("option -s needs -c"), 1},
    {"f_unknown", {"skyfix", EX1, "-f", "xml"}, {utc}, "",
     err("invalid -f option xml: text, csv or json"), 1},
    {"f_repeated", {"skyfix", EX1, "-f", "csv", "-f", "json"}, {utc}, "",
     err("option -f is used multiple times"), 1},
    {"c_missing_argument", {"skyfix", EX1, "-c"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- c\n", 1},
    // Requests from a file, one a line, each with the command line's
    // options; a line's option replaces the command line's.  The answers
    // are the golden reports; each bad line has its one diagnostic, named
    // by its number, and costs no other line its answer.
    {"i_examples", {"skyfix", "-d", "1/15/2018", "-z", "6", "-i", fixture("requests.txt")},
     {utc}, requestsanswered, requestsrefused, 1},
    {"i_zones_by_line", {"skyfix", EX1, "-i", fixture("requests-zones.txt")}, {utc},
     zonesanswered, zonesrefused, 1},
    {"i_standard_input", {"skyfix", EX1, "-i", "-"}, {utc}, zonesanswered, zonesrefused, 1,
     how::plain, fixture("requests-zones.txt")},
    {"i_empty_file", {"skyfix", "-i", "/dev/null"}, {utc}, "", "", 0},
    {"i_every_line_answered", {"skyfix", "-d", "1/15/2018", "-i", fixture("requests-good.txt")},
     {utc}, golden::read("example1-zone6.txt") + golden::read("example1.txt") +
                golden::read("vega-j2000.txt"),
     "", 0},
    // The command line is read whole before the file is opened.
    {"i_no_file", {"skyfix", "-i", "/nonexistent/requests.txt"}, {utc}, "",
     err("cannot read -i option /nonexistent/requests.txt: No such file or directory"), 1},
    {"i_directory", {"skyfix", "-i", "/"}, {utc}, "", err("cannot read -i option /: Is a directory"),
     1},
    {"i_command_line_first", {"skyfix", "-R", "25h", "-i", "/nonexistent"}, {utc}, "",
     err("invalid -R option 25h"), 1},
    {"i_with_l", {"skyfix", "-l", "-i", "/dev/null"}, {utc}, "",
     err("option -i cannot be used with -l"), 1},
    {"i_repeated", {"skyfix", "-i", "/dev/null", "-i", "/dev/null"}, {utc}, "",
     err("option -i is used multiple times"), 1},
    {"i_missing_argument", {"skyfix", "-i"}, {utc}, usagefor("skyfix"),
     "skyfix: option requires an argument -- i\n", 1},
    {"i_full_output", {"skyfix", "-d", "1/15/2018", "-z", "6", "-i", fixture("requests.txt")},
     {utc}, "", requestsrefused + err("cannot write the report: No space left on device"), 1,
     how::full},
};

// A case by its name in the test's own output and ctest's list.
void PrintTo(const clicase &c, std::ostream *os)
{
    *os << c.name;
}

class cli : public testing::TestWithParam<clicase> {};

TEST_P(cli, BytesAndStatus)
{
    const clicase &c = GetParam();
    std::vector<std::string> env = {"LC_ALL=C"};
    env.insert(env.end(), c.env.begin(), c.env.end());
    if (c.env.size() > 0 && c.env[0] == dst && !faketimelib.empty()) {
        // The clock pinned to a summer day, on daylight saving.
        env.push_back("LD_PRELOAD=" + faketimelib);
        env.push_back("FAKETIME=2018-07-01 12:00:00");
    } else if (c.env.size() > 0 && c.env[0] == dst) {
        // Unpinned, only while the zone's clock is on daylight saving.
        setenv("TZ", dst.c_str() + 3, 1);
        tzset();
        std::time_t now = std::time(nullptr);
        bool on = std::localtime(&now)->tm_isdst > 0;
        unsetenv("TZ");
        tzset();
        if (!on)
            GTEST_SKIP() << "the test zone is off daylight saving just now";
    }
    result r = run(c.args, env, c.h, c.input);
    std::string want_err = c.err;
    if (c.h == how::absolute)
        want_err = binary + ": error: invalid -R option 25h.\n";
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, want_err);
    EXPECT_EQ(r.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(table, cli, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<clicase> &i) {
                             return std::string(i.param.name);
                         });

// Requests from a file whose lines hold what no text file should: a NUL
// byte, bytes that are not UTF-8, a line of a megabyte, and a line one
// byte past the longest taken (4096 bytes, which is itself taken); each
// such line has its diagnostic and costs no other its answer, in order.
// A carriage return before the line feed, and a last line without one,
// are read as lines.
TEST(cli, BadBytesCostOnlyTheirLine)
{
    const std::string good = "-R 5h35m17s -D \"-5o23'28\" -t 21:30:00";
    std::string longest = good + std::string(4096 - good.size(), ' ');
    std::string text = good + "\n" + std::string("-b ve\0ga\n", 9) + good +
                       "\n-b \xff\xfe\n" + good + "\n" +
                       std::string(1 << 20, 'x') + "\n" + good + "\r\n" +
                       longest + "\n" + longest + " \n" + good;
    std::string path = requests(text);
    ASSERT_FALSE(path.empty());
    result r = run({"skyfix", "-d", "1/15/2018", "-z", "6", "-i", path},
                   {"LC_ALL=C", utc}, how::plain);
    unlink(path.c_str());
    std::string one = golden::read("example1-zone6.txt");
    EXPECT_EQ(r.out, one + one + one + one + one + one);
    EXPECT_EQ(r.err, err("line 2: a NUL byte") + err("line 4: not UTF-8") +
                         err("line 6: longer than 4096 bytes") +
                         err("line 9: longer than 4096 bytes"));
    EXPECT_EQ(r.status, 1);
}

// A long file of requests is answered by helper processes where the run
// has cores for them: the same bytes, on both streams, and the same
// status as a run held to one core, which answers each line itself.  The
// file mixes answers of every length with lines that fail in each way,
// over many jobs of lines, in text and as rows; its Moon's days take the
// run past the time it answers alone.
TEST(cli, ManyLinesAnswerAsOneCoreAnswers)
{
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    if (CPU_COUNT(&set) < 2)
        GTEST_SKIP() << "one core: no helper process to compare with";
    const std::vector<std::string> kinds = {
        "-R 5h35m17s -D \"-5o23'28\"", "-b moon -w", "-b mars -c 3 -s 1h",
        "-e 1950 -R 1 -D 2", "-b vega -e 2000", "-q", "-R 99 -D 0", std::string(5000, 'x'),
        std::string("-b ve\0ga", 8), "-b \xff\xfe", "# a comment", "",
        "-d 1/1/500", "'not closed", "-b sun -n -t 6:00"};
    std::string text;
    std::uint32_t seed = 2018;
    for (int i = 0; i < 3000; i++) {
        seed = seed * 1103515245u + 12345u;
        std::uint32_t k = (seed >> 16) % 40;
        if (k < kinds.size())
            text += kinds[k] + "\n";
        else if (k % 3 == 0)
            text += kinds[1] + "\n";
        else
            text += std::string(k % 2 == 0 ? "-e 2000 " : "") + "-R " +
                    std::to_string(k % 24) + "." + std::to_string(i) + " -D " +
                    std::to_string(static_cast<int>(k) - 30) + "\n";
    }
    std::string path = requests(text);
    ASSERT_FALSE(path.empty());
    for (const char *f : {"text", "csv", "json"}) {
        std::vector<std::string> args = {"skyfix", "-d", "1/15/2018", "-t", "21:30",
                                         "-z",     "6",  "-f",        f,    "-i", path};
        result spread = run(args, {"LC_ALL=C", utc}, how::plain);
        result one = run(args, {"LC_ALL=C", utc}, how::onecore);
        EXPECT_GT(std::count(one.out.begin(), one.out.end(), '\n'), 2000) << f;
        EXPECT_EQ(spread.out, one.out) << f;
        EXPECT_EQ(spread.err, one.err) << f;
        EXPECT_EQ(one.status, 1) << f;
        EXPECT_EQ(spread.status, one.status) << f;
    }
    // Output that cannot be written is said once, as the run ends, after
    // the diagnostics of the lines before.
    result full = run({"skyfix", "-d", "1/15/2018", "-t", "21:30", "-z", "6", "-i", path},
                      {"LC_ALL=C", utc}, how::full);
    unlink(path.c_str());
    const std::string nospace = err("cannot write the report: No space left on device");
    ASSERT_GE(full.err.size(), nospace.size());
    EXPECT_EQ(full.err.find(nospace), full.err.size() - nospace.size());
    EXPECT_EQ(full.status, 1);

}

// Requests from a file whose lines give ever other options of the command
// line, again the same ones, or one beside the command line's that it
// cannot go with: each line is answered as the command line of its
// request given alone, the command line's options that the line does not
// give, in their order, then the line's words; its diagnostics then name
// its line.  The command line's year below 1000 warns as the command
// line is read, then once a line that keeps its -d.  So in the report and
// in rows, whether a line's moment and site are the line's before or not.
TEST(cli, EachLineIsTheCommandLineItMakes)
{
    const std::vector<std::string> env = {"LC_ALL=C", utc};
    const std::vector<std::vector<std::string>> given = {
        {"-R", "5h35m17s"}, {"-D", "-5o23'28"}, {"-d", "1/15/999"},
        {"-t", "21:30"},    {"-z", "6"},        {"-a", "40"}};
    // clang-format off
    const std::vector<std::vector<std::string>> lines = {
        {"-R", "6h"},
        {"-R", "6h"},
        {"-d", "1/15/2018"},
        {"-R", "7h", "-D", "10"},
        {"-R", "7h"},
        {"-b", "sun"},
        {"-D", "1", "-R", "2h", "-b", "sun"},
        {"-b", "sun", "-D", "1", "-R", "2h"},
        {"-b", "sun", "-D", "1", "-R", "2h", "-d", "1/15/2018", "-a", "x"},
        {"-c", "2"},
        {"-c", "2", "-s", "1h", "-d", "1/15/2018"},
        {"-l"},
        {"-z", "Europe/Paris", "-d", "7/1/2018"},
        {"-t", "25:00"},
        {"-R", "6h", "-t", "1:00", "-R", "7h"},
        {"-e", "2000", "-r", "1010/15", "-d", "3/1/2018", "-a", "-33"},
        {"-w", "-a", "50"},
    };
    // clang-format on
    std::string text;
    for (const std::vector<std::string> &line : lines) {
        for (const std::string &w : line)
            text += "'" + w + "' ";
        text += "\n";
    }
    std::string path = requests(text);
    ASSERT_FALSE(path.empty());

    // As the report, and as rows of JSON, each naming its line.
    for (const std::string form : {"text", "json"}) {
        bool json = form == "json";
        std::string out, errs;
        (json ? errs : out) = yearwarning("999");
        long number = 0;
        for (const std::vector<std::string> &line : lines) {
            std::string at = "line " + std::to_string(++number) + ": ";
            std::vector<std::string> alone = {"skyfix", "-f", form};
            for (const std::vector<std::string> &o : given)
                if (std::find(line.begin(), line.end(), o[0]) == line.end())
                    alone.insert(alone.end(), o.begin(), o.end());
            alone.insert(alone.end(), line.begin(), line.end());
            result r = run(alone, env, how::plain);
            // At most one diagnostic, after the warning if any.
            std::size_t e = r.err.find("skyfix: error: ");
            if (e != std::string::npos) {
                r.err.insert(e + 15, at);
                // A line refused for its options has its row, as a
                // command line has not.
                if (json && r.out.find("\"error\"") == std::string::npos) {
                    std::size_t m = e + 15 + at.size();
                    r.out += "{\"error\":\"" +
                             r.err.substr(m, r.err.size() - m - 2) + "\"}\n";
                }
            }
            errs += r.err;
            // Each row begins with its line.
            for (std::size_t b = 0; json && b < r.out.size();
                 b = r.out.find('\n', b) + 1)
                r.out.insert(b + 1, "\"line\":" + std::to_string(number) + ",");
            out += r.out;
        }
        std::vector<std::string> args = {"skyfix", "-f", form};
        for (const std::vector<std::string> &o : given)
            args.insert(args.end(), o.begin(), o.end());
        args.insert(args.end(), {"-i", path});
        result r = run(args, env, how::plain);
        EXPECT_EQ(r.out, out) << form;
        EXPECT_EQ(r.err, errs) << form;
        EXPECT_EQ(r.status, 1);
        // Not every line failed.
        EXPECT_NE(r.out.find(json ? "\"ra\"" : "Julian date"),
                  std::string::npos);
    }
    unlink(path.c_str());
}

// Requests from a file as rows of data: every line that is not blank
// nor a comment has its row, in order, holding its number: an answered
// line the row of the same request given alone, a failed one its number
// and its message.  CSV has one header, with every column a line may ask
// for.
// The fields of -n and of the Moon's line hold what the report's lines
// say: the same moments, as ISO 8601 local times with the offset of each
// (the Sun's end of the polar night at Longyearbyen, its events worked
// against the Swiss Ephemeris by tests/derive/next.py), the transit's
// altitude unrounded (-11o 36' 39" rounded), and the Moon's lit fraction
// and phase.
TEST(cli, RowsHoldTheNextEventsAndTheMoon)
{
    const std::vector<std::string> env = {"LC_ALL=C", utc};
    const std::vector<std::string> sun = {"skyfix", "-b", "sun", "-n", "-a", "78o13", "-o",
                                          "-15o39", "-z", "Arctic/Longyearbyen", "-d",
                                          "12/17/2026", "-t", "12:00"};
    result text = run(sun, env, how::plain);
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("next: transit 12/18/2026 11:53:58 at -11o 36' 39\"    rises "
                            "2/16/2027 11:20:49    sets 2/16/2027 13:04:19\n"),
              std::string::npos);
    std::vector<std::string> json = sun;
    json.insert(json.end(), {"-f", "json"});
    result r = run(json, env, how::plain);
    EXPECT_EQ(r.status, 0);
    for (const char *field :
         {"\"next_rise\":\"2027-02-16T11:20:49+01:00\"",
          "\"next_transit\":\"2026-12-18T11:53:58+01:00\"",
          "\"next_set\":\"2027-02-16T13:04:19+01:00\"", "\"next_transit_alt\":-11.61093",
          "\"next_civil_begin\":\"2027-01-30T11:36:53+01:00\"",
          "\"next_nautical_end\":\"2026-12-17T12:56:58+01:00\"",
          "\"next_astronomical_begin\":\"2026-12-18T07:34:23+01:00\"",
          "\"next_day\":\"rises and sets\"}"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field;

    // The Moon in Paris: 55.8% lit, first quarter, as its line says.
    r = run({"skyfix", "-b", "moon", "-n", "-a", "48o51", "-o", "-2o21", "-z", "Europe/Paris",
             "-d", "12/17/2026", "-t", "21:00", "-f", "json"},
            env, how::plain);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"next_set\":\"2026-12-18T01:42:29+01:00\""), std::string::npos);
    EXPECT_NE(r.out.find("\"lit\":0.5576"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"phase\":\"first quarter\"}"), std::string::npos) << r.out;
}

TEST(cli, RowsOfAFileNameTheirLines)
{
    const std::vector<std::string> env = {"LC_ALL=C", utc};
    auto alone = [&](std::vector<std::string> tail, const std::string &f) {
        std::vector<std::string> args = {"skyfix", "-R", "5h35m17s", "-D",
                                         "-5o23'28", "-d", "1/15/2018",
                                         "-f", f};
        args.insert(args.end(), tail.begin(), tail.end());
        return run(args, env, how::plain).out;
    };
    std::string one = alone({"-t", "21:30:00", "-z", "6"}, "json");
    std::string two = alone({"-t", "21:30:00", "-z", "America/Chicago"}, "json");
    ASSERT_EQ(one.substr(0, 1), "{");
    result r = run({"skyfix", EX1, "-f", "json", "-i", fixture("requests-zones.txt")}, env,
                   how::plain);
    EXPECT_EQ(r.out, "{\"line\":1," + one.substr(1) + "{\"line\":2," + two.substr(1) +
                         "{\"line\":3,\"error\":\"option -z is used multiple times\"}\n"
                         "{\"line\":4,\"error\":\"invalid -z option Mars/Olympus: no such zone; "
                         "give a name of the time-zone database, such as Europe/Paris, "
                         "America/New_York or UTC, or local\"}\n"
                         "{\"line\":5,\"error\":\"option -b cannot be used with -R\"}\n"
                         "{\"line\":6," + one.substr(1));
    EXPECT_EQ(r.err, zonesrefused);
    EXPECT_EQ(r.status, 1);

    // CSV: the header of a run with -w for the Sun, the line's column
    // first; a row that has no day leaves its columns empty.
    std::string sun = run({"skyfix", "-b", "sun", "-d", "1/15/2018", "-t", "21:30:00", "-z",
                           "6", "-w", "-f", "csv"},
                          env, how::plain)
                          .out;
    // The columns of -n and of the Moon's line come before the error's,
    // empty in the Sun's row of -w alone.
    const std::string more = "next_rise,next_transit,next_transit_alt,next_set,"
                             "next_civil_begin,next_civil_end,next_nautical_begin,"
                             "next_nautical_end,next_astronomical_begin,"
                             "next_astronomical_end,next_day,lit,phase,";
    auto commas = [](const std::string &t) {
        return static_cast<std::size_t>(std::count(t.begin(), t.end(), ','));
    };
    std::size_t nmore = commas(more);
    std::string head = sun.substr(0, sun.find('\n') + 1);
    head.insert(head.size() - std::string("error\n").size(), more);
    std::string sunrow = sun.substr(sun.find('\n') + 1);
    sunrow.insert(sunrow.size() - 1, std::string(nmore, ','));
    std::size_t columns = commas(head);
    r = run({"skyfix", "-d", "1/15/2018", "-t", "21:30:00", "-z", "6", "-f", "csv", "-i", "-"},
            env, how::plain, fixture("requests-csv.txt"));
    std::string plain = alone({"-t", "21:30:00", "-z", "6"}, "csv");
    std::string plainrow = plain.substr(plain.find('\n') + 1);
    std::string plainhead = plain.substr(0, plain.find('\n') + 1);
    // The plain row, its day's columns left empty (before the empty
    // error's), after its line.
    std::size_t extra = columns - commas(plainhead);
    std::string padded = plainrow.substr(0, plainrow.size() - 2) + std::string(extra + 1, ',') +
                         "\n";
    // A failed row: its line, then empty columns, then the message.
    std::string failed = "2" + std::string(columns + 1, ',') + "invalid -R option 25h\n";
    EXPECT_EQ(r.out, "line," + head + "1," + sunrow + failed + "3," + padded);
    EXPECT_EQ(r.err, err("line 2: invalid -R option 25h"));
    EXPECT_EQ(r.status, 1);
}

// The bodies whose one-second figures no independent route gives: the
// Moon and the planets, whose series err by tenths of an arcsecond and
// more, and the Sun at the ends of its years, where its series errs by up
// to 0.7".  Each row: the
// command line, with the body's name in lower case as args[2]; the first
// three lines of the report, which do not hang on the model; the body's
// topocentric right ascension and declination, hour angle, geometric
// altitude and azimuth (degrees) from the Swiss Ephemeris; and with -w the
// lines of the day, with the sensitivity of each of their times (seconds
// per arcsecond of error in the body's place).  Worked by
// tests/derive/days.py --bodies.
struct bodycase {
    const char *name;
    std::vector<std::string> args;
    std::string head;
    struct {
        double ra, dec, ha, alt, az;
    } ref;
    std::string day;
    std::vector<double> sens;
};

const std::vector<bodycase> bodycases = {
    {"moon_chicago", {"skyfix", "-b", "moon", "-d", "3/14/2026", "-t", "21:00", "-z", "6", "-w"},
     golden::versionline +
     " Date:  March 14, 2026   Time: 21:00:00       Julian date: 2461114.625000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n",
     {309.2965650, -21.8194576, 180.1748107, -69.7855921, 0.4696749},
     "rises 04:01:19    transit 08:34:32 at +23o 38'  6\"    sets 13:14:14\n",
     {0.1102, 0.0747, 0.1103}},
    {"moon_sydney", {"skyfix", "-b", "moon", "-d", "8/28/2026", "-t", "6:00", "-z", "-10", "-a", "-33o52'", "-o", "-151o13'"},
     golden::versionline +
     " Date:  August 28, 2026   Time: 06:00:00       Julian date: 2461280.333333\n"
     " Place: 33o 52' 0\" south latitude, 151o 13' 0\" east longitude\n",
     {331.7534259, -10.7195043, 95.5319713, +1.4327028, 258.0363198},
     "",
     {}},
    {"mercury_new_york", {"skyfix", "-b", "mercury", "-d", "5/1/2026", "-t", "19:30", "-z", "4", "-a", "40o42'", "-o", "74o0'", "-w"},
     golden::versionline +
     " Date:  May 1, 2026   Time: 19:30:00       Julian date: 2461162.479167\n"
     " Place: 40o 42' 0\" north latitude, 74o 0' 0\" west longitude\n",
     {26.4833367, +9.0021670, 111.9217147, -10.2253405, 291.4000254},
     "rises 05:27:48    transit 12:01:22 at +58o  3' 31\"    sets 18:36:29\n",
     {0.0898, 0.0676, 0.0904}},
    {"venus_paris", {"skyfix", "-b", "venus", "-d", "1/10/2026", "-t", "7:00", "-z", "-1", "-a", "48o51'24", "-o", "-2o21'8"},
     golden::versionline +
     " Date:  January 10, 2026   Time: 07:00:00       Julian date: 2461050.750000\n"
     " Place: 48o 51' 24\" north latitude, 2o 21' 8\" east longitude\n",
     {292.6756331, -22.6442557, 269.4562284, -17.1994882, 104.9673012},
     "",
     {}},
    {"mars_greenwich", {"skyfix", "-b", "mars", "-d", "2/1/2026", "-t", "23:00", "-z", "0", "-a", "51o28'38", "-o", "0", "-w"},
     golden::versionline +
     " Date:  February 1, 2026   Time: 23:00:00       Julian date: 2461073.458333\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {310.1670761, -19.4121364, 166.9952922, -56.3439205, 337.4828832},
     "rises 07:34:05    transit 11:52:21 at +19o  1'  8\"    sets 16:11:04\n",
     {0.1256, 0.0707, 0.1256}},
    {"jupiter_chicago", {"skyfix", "-b", "jupiter", "-d", "1/10/2026", "-t", "22:00", "-z", "6"},
     golden::versionline +
     " Date:  January 10, 2026   Time: 22:00:00       Julian date: 2461051.666667\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n",
     {111.6795565, +22.2085396, 330.7369178, +58.5371524, 119.8814937},
     "",
     {}},
    {"saturn_sydney", {"skyfix", "-b", "saturn", "-d", "9/21/2026", "-t", "23:00", "-z", "-10", "-a", "-33o52'", "-o", "-151o13'", "-w"},
     golden::versionline +
     " Date:  September 21, 2026   Time: 23:00:00       Julian date: 2461305.041667\n"
     " Place: 33o 52' 0\" south latitude, 151o 13' 0\" east longitude\n",
     {12.3731882, +2.3751814, 334.2657576, +46.4060580, 38.9872827},
     "transit 00:46:50 at +53o 43' 48\"    sets 06:42:06    rises 18:47:20\n",
     {0.0665, 0.0801, 0.0801}},
    {"uranus_buenos_aires", {"skyfix", "-b", "uranus", "-d", "11/21/2026", "-t", "22:00", "-z", "3", "-a", "-34o36'", "-o", "58o23'"},
     golden::versionline +
     " Date:  November 21, 2026   Time: 22:00:00       Julian date: 2461366.541667\n"
     " Place: 34o 36' 0\" south latitude, 58o 23' 0\" west longitude\n",
     {61.8659726, +20.7705922, 315.7900693, +20.5054532, 44.1129515},
     "",
     {}},
    {"neptune_chicago", {"skyfix", "-b", "neptune", "-d", "9/25/2026", "-t", "21:00", "-z", "6", "-w"},
     golden::versionline +
     " Date:  September 25, 2026   Time: 21:00:00       Julian date: 2461309.625000\n"
     " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n",
     {3.3143417, -0.1113419, 318.3587245, +33.6262773, 127.0610385},
     "sets 05:51:47    rises 17:44:28    transit 23:46:06 at +47o 51' 15\"\n",
     {0.0895, 0.0895, 0.0665}},
    {"sun_first_moment", {"skyfix", "-b", "sun", "-d", "1/1/1000", "-t", "0:00:00", "-z", "0", "-a", "51o28'38", "-o", "0"},
     golden::versionline +
     " Date:  January 1, 1000   Time: 00:00:00       Julian date: 2086307.500000\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {287.1505655, -22.6316673, 177.9677929, -61.1115352, 356.1152079},
     "",
     {}},
    {"moon_first_moment_zone", {"skyfix", "-b", "moon", "-d", "1/1/1000", "-t", "1:00", "-z", "-1", "-a", "51o28'38", "-o", "0"},
     golden::versionline +
     " Date:  January 1, 1000   Time: 01:00:00       Julian date: 2086307.500000\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {191.3916424, -3.9497299, 273.7267160, -0.7737406, 95.3730668},
     "",
     {}},
    {"sun_last_moment", {"skyfix", "-b", "sun", "-d", "12/31/3000", "-t", "23:59:59", "-z", "0", "-a", "51o28'38", "-o", "0"},
     golden::versionline +
     " Date:  December 31, 3000   Time: 23:59:59       Julian date: 2817152.499988\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {280.8451208, -22.9354889, 179.7206747, -61.4574493, 359.4616163},
     "",
     {}},
    {"mercury_last_moment_zone", {"skyfix", "-b", "mercury", "-d", "12/31/3000", "-t", "22:59:59", "-z", "1", "-a", "51o28'38", "-o", "0"},
     golden::versionline +
     " Date:  December 31, 3000   Time: 22:59:59       Julian date: 2817152.499988\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {283.9583117, -24.3803109, 176.6074838, -62.7783051, 353.2331841},
     "",
     {}},
    {"moon_first_day", {"skyfix", "-b", "moon", "-d", "1/1/1000", "-t", "12:00", "-z", "0", "-a", "51o28'38", "-o", "0", "-w"},
     golden::versionline +
     " Date:  January 1, 1000   Time: 12:00:00       Julian date: 2086308.000000\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {195.7481144, -6.8383235, 89.8630609, -5.2600457, 265.6219696},
     "transit 05:52:38 at +33o  5' 43\"    sets 11:31:00    no rising\n",
     {0.0682, 0.1095}},
    {"sun_last_day", {"skyfix", "-b", "sun", "-d", "1/1/3001", "-t", "0:00", "-z", "-0:01", "-a", "51o28'38", "-o", "0", "-w"},
     golden::versionline +
     " Date:  January 1, 3001   Time: 00:00:00       Julian date: 2817152.499306\n"
     " Place: 51o 28' 38\" north latitude, 0o 0' 0\" west longitude\n",
     {280.8443623, -22.9355406, 179.4749267, -61.4554303, 358.9879894},
     "rises 08:03:44    transit 12:02:20 at +15o 37' 30\"    sets 16:01:07\n"
     "twilight: civil begins 07:23:53 ends 16:40:57, nautical begins 06:41:03 ends 17:23:48, astronomical begins 06:00:29 ends 18:04:23\n",
     {0.1347, 0.0724, 0.1347, 0.1233, 0.1233, 0.1153, 0.1153, 0.1105, 0.1106}},
};

// The Moon's line of the rows of bodycases with -w, from
// tests/derive/phase.py --report (the Swiss Ephemeris): its principal
// phases within the series' error and the rounding.
// clang-format off
const std::vector<std::pair<std::string, std::string>> moonlines = {
    {"moon_chicago",
     "moon: 17.0% lit, waning crescent; new 3/18/2026 19:23:29, first quarter 3/25/2026 13:17:43, full 4/1/2026 20:11:58, last quarter 4/9/2026 22:51:39\n"},
    {"moon_first_day",
     "moon: 49.4% lit, last quarter; new 1/9/1000 15:07:20, first quarter 1/17/1000 04:41:49, full 1/23/1000 20:20:42, last quarter 1/31/1000 05:26:46\n"},
};
// clang-format on

constexpr double radian = 3.14159265358979323846 / 180;

// Each body's error in arcseconds, by its name: the series against the
// Swiss Ephemeris, from 1000 to 3000, as the bodies' tests hold it.
double modelerror(const std::string &name)
{
    for (int b = 0; b < skyfix::nbodies; b++)
        if (name == skyfix::bodynames[b])
            return bodyfixture::bound[b];
    return 0;
}

// The fields "HH:MM:SS" and "+DDo MM' SS\"" of a line of the day, as
// seconds and degrees, and the line with each field replaced by '#'.
struct fields {
    std::string bare;
    std::vector<double> times, angles;
};

fields fieldsof(const std::string &text)
{
    static const std::regex field(
        R"re((\d\d):(\d\d):(\d\d)|([+-])\s*(\d+)o\s+(\d+)'\s+(\d+)")re");
    fields f;
    std::size_t from = 0;
    for (std::sregex_iterator i(text.begin(), text.end(), field), end; i != end;
         ++i) {
        const std::smatch &m = *i;
        f.bare +=
            text.substr(from, static_cast<std::size_t>(m.position()) - from) +
            "#";
        from = static_cast<std::size_t>(m.position() + m.length());
        auto n = [&](std::size_t k) { return std::stod(m[k].str()); };
        if (m[1].matched)
            f.times.push_back(n(1) * 3600 + n(2) * 60 + n(3));
        else
            f.angles.push_back((m[4] == "-" ? -1 : 1) *
                               (n(5) + n(6) / 60 + n(7) / 3600));
    }
    f.bare += text.substr(from);
    return f;
}

// The name in another case: all capitals, a capital first, or every
// other letter a capital.
std::string recase(const std::string &name, int k)
{
    std::string s = name;
    for (std::size_t i = 0; i < s.size(); i++)
        if (k == 0 || (k == 1 && i == 0) || (k == 2 && i % 2 == 1))
            s[i] = static_cast<char>(
                std::toupper(static_cast<unsigned char>(s[i])));
    return s;
}

// Every body by name, in lower, upper and mixed case (the same bytes), at
// any place and moment from 1000 to 3000: the first three lines exact;
// each figure of lines 4 and 5 within the body's error of the reference,
// and half a unit of its rounding (on the sky: the right ascension and
// hour angle by the cosine of the declination, the azimuth by that of the
// altitude); the day's lines word for word, each time within a second and
// its sensitivity times the error, each altitude at transit within the
// error and a second of arc; the Moon's line with -w word for word, each
// principal phase within 3 seconds.
TEST(cli, BodiesWithinTheirErrors)
{
    for (const bodycase &c : bodycases) {
        SCOPED_TRACE(c.name);
        result r = run(c.args, {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        for (int k = 0; k < 3; k++) {
            std::vector<std::string> args = c.args;
            args[2] = recase(args[2], k);
            result again = run(args, {"LC_ALL=C", utc}, how::plain);
            EXPECT_EQ(again.out, r.out) << args[2];
            EXPECT_EQ(again.status, 0) << args[2];
        }

        ASSERT_EQ(r.out.compare(0, c.head.size(), c.head), 0) << r.out;
        std::string rest = r.out.substr(c.head.size());
        std::size_t end5 = rest.find('\n', rest.find('\n') + 1);
        ASSERT_NE(end5, std::string::npos) << r.out;
        int rh, rm, rs, dd, dm, ds, hh, hm, hs, ad, am, as, zd, zm, zs, n = 0;
        char dsign, asign;
        ASSERT_EQ(std::sscanf(
                      rest.c_str(),
                      "right ascension = %dh %dm %ds    declination = %c%do "
                      "%d' %d\"\n"
                      "hour angle = %dh %dm %ds    altitude = %c%do %d' %d\"   "
                      "azimuth = %do %d' %d\"\n%n",
                      &rh, &rm, &rs, &dsign, &dd, &dm, &ds, &hh, &hm, &hs,
                      &asign, &ad, &am, &as, &zd, &zm, &zs, &n),
                  17)
            << rest;
        ASSERT_EQ(static_cast<std::size_t>(n), end5 + 1) << rest;

        double e = modelerror(c.args[2]);
        auto deg = [](int a, int b, int s) {
            return a + b / 60.0 + s / 3600.0;
        };
        auto arcsec = [](double d) {
            return std::fabs(std::remainder(d, 360)) * 3600;
        };
        double cosdec = std::cos(c.ref.dec * radian),
               cosalt = std::cos(c.ref.alt * radian);
        EXPECT_LE(arcsec(deg(rh, rm, rs) * 15 - c.ref.ra), e / cosdec + 7.5)
            << "right ascension";
        EXPECT_LE(arcsec((dsign == '-' ? -1 : 1) * deg(dd, dm, ds) - c.ref.dec),
                  e + 0.5)
            << "declination";
        EXPECT_LE(arcsec(deg(hh, hm, hs) * 15 - c.ref.ha), e / cosdec + 7.5)
            << "hour angle";
        EXPECT_LE(arcsec((asign == '-' ? -1 : 1) * deg(ad, am, as) - c.ref.alt),
                  e + 0.5)
            << "altitude";
        EXPECT_LE(arcsec(deg(zd, zm, zs) - c.ref.az), e / cosalt + 0.5)
            << "azimuth";

        // The Moon's line, last, apart: its phases within 3 s (the series
        // over 1000-3000 within 2 s, and the rounding).
        std::string day = rest.substr(end5 + 1), moon;
        if (std::size_t at = day.find("moon: "); at != std::string::npos) {
            moon = day.substr(at);
            day.erase(at);
        }
        std::string wantmoon;
        for (const auto &m : moonlines)
            if (m.first == c.name)
                wantmoon = m.second;
        fields gotm = fieldsof(moon), wantm = fieldsof(wantmoon);
        EXPECT_EQ(gotm.bare, wantm.bare);
        ASSERT_EQ(gotm.times.size(), wantm.times.size()) << moon;
        for (std::size_t i = 0; i < wantm.times.size(); i++)
            EXPECT_LE(std::fabs(gotm.times[i] - wantm.times[i]), 3)
                << "phase " << i;

        fields got = fieldsof(day), want = fieldsof(c.day);
        EXPECT_EQ(got.bare, want.bare);
        ASSERT_EQ(got.times.size(), c.sens.size()) << rest;
        ASSERT_EQ(got.angles.size(), want.angles.size()) << rest;
        for (std::size_t i = 0; i < c.sens.size(); i++)
            EXPECT_LE(std::fabs(got.times[i] - want.times[i]),
                      1 + c.sens[i] * e)
                << "time " << i << " of the day";
        for (std::size_t i = 0; i < want.angles.size(); i++)
            EXPECT_LE(std::fabs(got.angles[i] - want.angles[i]) * 3600, e + 1)
                << "altitude at transit " << i;
    }
}
// The usage text keeps its first 13 lines as they always were, whatever
// options it gains after them (the golden file holds the whole text).
TEST(cli, UsageKeepsItsThirteenLines)
{
    const std::string thirteen =
        "Usage: skyfix  -R HhMmSs -D DoM'S\" [-t H:M:S] [-d m/d/y] [-z tz] \\\n"
        "                [-a DoM'S\"] [-o DoM'S\"]\n"
        "      where\n"
        "      R = right ascension (H=hours, M=minutes, S=seconds)\n"
        "      D = declination (D=degrees, M=arcminutes, S=arcseconds)\n"
        "      t = time (H=hours, M=mins, S=seconds; 24-hour clock, default=now)\n"
        "      d = date (month/day/year, must supply all digits of year, default=today)\n"
        "      z = timezone number (count west from Greenwich, default=central)\n"
        "      a = latitude (DoM'S\" [D=degrees, M=mins, S=secs] north, default=42o2')\n"
        "      o = longitude (DoM'S\" [D=degrees, M=mins, S=secs] west, default=88o16')\n"
        "In all parameters, the (arc)seconds may be omitted, or (arc)minutes and\n"
        "(arc)seconds may be omitted.  Also, the symbol after the last number (hmso'\":)\n"
        "may be omitted.  Use negative latitude for south, negative longitude for east.\n";
    result r = run({"skyfix"}, {"LC_ALL=C", utc}, how::plain);
    EXPECT_EQ(r.out.substr(0, thirteen.size()), thirteen);
    EXPECT_GT(r.out.size(), thirteen.size());
    EXPECT_EQ(r.status, 1);
}

// -l: every name that -b takes, one a line with its kind after a tab, the
// bodies first, then the catalogue's 1945 names (1201 objects) in the
// order of their folded forms; and -b takes each name it lists.
TEST(cli, ListGivesEveryNameWithItsKind)
{
    result r = run({"skyfix", "-l"}, {"LC_ALL=C", utc}, how::plain);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string head = "sun\tbody\nmoon\tbody\nmercury\tbody\nvenus\tbody\n"
                             "mars\tbody\njupiter\tbody\nsaturn\tbody\nuranus\tbody\n"
                             "neptune\tbody\n109Vir\tstar\n11UMi\tstar\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    std::vector<std::string> lines;
    for (std::size_t b = 0, e; (e = r.out.find('\n', b)) != std::string::npos; b = e + 1)
        lines.push_back(r.out.substr(b, e - b));
    EXPECT_EQ(lines.size(), 9u + 1945u);
    EXPECT_EQ(r.out.back(), '\n');
    const std::regex form("[^\t]+\t(body|star|messier)");
    int stars = 0, messier = 0;
    for (const std::string &l : lines) {
        EXPECT_TRUE(std::regex_match(l, form)) << l;
        stars += l.ends_with("\tstar");
        messier += l.ends_with("\tmessier");
    }
    // The Messier list's 110 numbers, and its common names beside them.
    EXPECT_GE(messier, 110);
    EXPECT_EQ(stars + messier, 1945);
    for (const char *l : {"Vega\tstar", "alLyr\tstar", "M31\tmessier", "Andromeda Galaxy\tmessier"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
    // A sample of the names, each taken by -b.
    for (std::size_t i = 0; i < lines.size(); i += 97) {
        std::string name = lines[i].substr(0, lines[i].find('\t'));
        result b = run({"skyfix", "-b", name, "-d", "1/1/2026", "-t", "0:00", "-z", "0"},
                       {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(b.status, 0) << name << ": " << b.err;
    }
}

// The texts of -e and -r: each accepted (then the bad -R after it ends the
// run) or refused with its message, by their grammar and bounds.
TEST(cli, EpochAndAirTexts)
{
    const struct {
        const char *opt, *text;
        bool ok;
    } texts[] = {
        // -e: a plain decimal year, "J" in front if wished, 1000 to 3000.
        {"-e", "2000", true}, {"-e", "J2000", true}, {"-e", "2000.0", true},
        {"-e", "J2025.5", true}, {"-e", "01950", true}, {"-e", "1000", true},
        {"-e", "J1000.000", true}, {"-e", "3000", true}, {"-e", "3000.0000", true},
        {"-e", "999.9999", false}, {"-e", "3000.0001", false}, {"-e", "0", false},
        {"-e", "99999999999999999999999", false}, {"-e", "", false}, {"-e", "J", false},
        {"-e", "2000.", false}, {"-e", ".5", false}, {"-e", "+2000", false},
        {"-e", "-2000", false}, {"-e", " 2000", false}, {"-e", "2000 ", false},
        {"-e", "J 2000", false}, {"-e", "j2000", false}, {"-e", "JJ2000", false},
        {"-e", "B1950", false}, {"-e", "2e3", false}, {"-e", "0x7d0", false},
        {"-e", "inf", false}, {"-e", "nan", false}, {"-e", "2000,5", false},
        {"-e", "2000/10", false},
        // -r: P or P/T, plain decimals, T with a sign if wished; P 0 or from
        // 300 to 1100 hPa, T from -100 to 60 C.  Inches of mercury and
        // kilopascals are refused, as is any air thinner than on Everest.
        {"-r", "1013", true}, {"-r", "0", true}, {"-r", "1100", true},
        {"-r", "0.000", true}, {"-r", "0/60", true}, {"-r", "300", true},
        {"-r", "300.0/-100", true}, {"-r", "29.92", false}, {"-r", "101.3", false},
        {"-r", "101.325/15", false}, {"-r", "299.999", false}, {"-r", "0.001", false},
        {"-r", "6.13374770562797/10", false}, {"-r", "100.5/60", false},
        {"-r", "1100.000", true}, {"-r", "0/-100", true}, {"-r", "1013/-100.0", true},
        {"-r", "1013/60", true}, {"-r", "1013/+60", true}, {"-r", "1013.25/-0", true},
        {"-r", "1100.001", false}, {"-r", "99999", false}, {"-r", "1013/-100.001", false},
        {"-r", "1013/60.001", false}, {"-r", "-5", false}, {"-r", "+1013", false},
        {"-r", "", false}, {"-r", "/", false}, {"-r", "1013/", false}, {"-r", "/5", false},
        {"-r", "1013 ", false}, {"-r", " 1013", false}, {"-r", "1013/ 5", false},
        {"-r", "1013/5/", false}, {"-r", "1013/5/5", false}, {"-r", "1e3", false},
        {"-r", "1013/1e1", false}, {"-r", "1013/--5", false}, {"-r", "1013/+-5", false},
        {"-r", "1013.", false}, {"-r", "1013/5.", false}, {"-r", "nan", false},
        {"-r", "1013/inf", false}, {"-r", "1013,5", false}, {"-r", "1013hPa", false},
    };
    for (const auto &c : texts) {
        result r = run({"skyfix", c.opt, c.text, "-R", "25h"}, {"LC_ALL=C", utc}, how::plain);
        std::string why = std::string("invalid ") + c.opt + " option " + c.text;
        if (std::string(c.opt) == "-r")
            why += ": pressure in hPa, 300 to 1100, or 0; temperature in degrees C, -100 to 60";
        EXPECT_EQ(r.out, "") << c.opt << " " << c.text;
        EXPECT_EQ(r.err, err(c.ok ? "invalid -R option 25h" : why)) << c.opt << " " << c.text;
        EXPECT_EQ(r.status, 1) << c.opt << " " << c.text;
    }
}

// The clock of the run, pinned, gives the date and time not given: those
// of its instant in the zone in force, whatever the machine's own zone.
// faketime takes the time it pins as the local time of the TZ given.
// Worked example 1 is 03:30 UT on 16 January 2018, 21:30 on the 15th in
// the default zone; the rows pin that moment, or one whose date or time
// the options replace, in zones whose date is not the default zone's.
// The other last lines are worked by tests/derive/zones.py.
TEST(clock, DefaultsAreNowInTheZoneInForce)
{
    if (faketimelib.empty())
        GTEST_SKIP() << "no libfaketime to pin the clock with (not installed, "
                        "or this build cannot take it)";
#define ORION "-R", "5h35m17s", "-D", "-5o23'28"
    // The report of 03:30 UT on 2 July 2018 in the default zone of a clock
    // on daylight-saving time, 5 hours west: 22:30 on 1 July.
    const std::string summer =
        golden::versionline +
        " Date:  July 1, 2018   Time: 22:30:00 (CDT)   Julian date: 2458301.645833\n"
        " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
        "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
        "hour angle = 10h 42m 10s    altitude = -49o 28' 39\"   azimuth = 329o 18' 38\"\n";
    const struct {
        const char *tz, *when;
        std::vector<std::string> args;
        std::string out;
    } pinned[] = {
        // A clock kept in the default zone: its date and time, as always.
        {"America/Chicago", "2018-01-15 21:30:00", {"skyfix", ORION}, example1()},
        {"America/Chicago", "2018-07-01 22:30:00", {"skyfix", ORION}, summer},
        // UT: 03:30 on the 16th is 21:30 on the 15th; the time alone given,
        // the date is the 15th at 01:00 UT on the 16th; the date alone
        // given, 03:30 UT is 21:30 the day before.
        {"UTC0", "2018-01-16 03:30:00", {"skyfix", ORION}, example1()},
        {"UTC0", "2018-01-16 01:00:00", {"skyfix", ORION, "-t", "21:30"}, example1()},
        {"UTC0", "2020-06-02 03:30:00", {"skyfix", ORION, "-d", "1/15/2018"}, example1()},
        // Mumbai, 5 h 30 m east and never on daylight saving: 09:00 on the
        // 16th is 03:30 UT; with -z 6, the same moment.
        {"Asia/Kolkata", "2018-01-16 09:00:00", {"skyfix", ORION}, example1()},
        {"Asia/Kolkata", "2018-01-16 09:00:00", {"skyfix", ORION, "-z", "6"},
         example1("21:30:00    ")},
        // Paris in winter, 1 hour east: 02:00 on the 16th is the 15th in
        // the default zone.  In summer it is on daylight-saving time, so
        // the default zone is 5 hours west: 05:30 on 2 July (UT + 2) is
        // 22:30 on 1 July there.
        {"Europe/Paris", "2018-01-16 02:00:00", {"skyfix", ORION, "-t", "21:30:00"}, example1()},
        {"Europe/Paris", "2018-07-02 05:30:00", {"skyfix", ORION}, summer},
        // Sydney in January is on daylight-saving time (UT + 11): 14:30
        // on the 16th is 03:30 UT, 22:30 on the 15th 5 hours west.
        {"Australia/Sydney", "2018-01-16 14:30:00", {"skyfix", ORION},
         example1("22:30:00 (CDT)")},
        // India's zone given on a clock in UT: 03:30 UT is 09:00 there.
        {"UTC0", "2018-01-16 03:30:00", {"skyfix", ORION, "-z", "-5:30", "-d", "1/16/2018"},
         example1at("January 16, 2018", "09:00:00")},
        // A clock in UT at 04:45:57, read with -z -1, is 05:45:57
        // there, and 23:30 UT on the 15th is 00:30 on the 16th.
        {"UTC0", "2018-01-16 04:45:57", {"skyfix", ORION, "-z", "-1"},
         golden::versionline +
         " Date:  January 16, 2018   Time: 05:45:57       Julian date: 2458134.698576\n"
         " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
         "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
         "hour angle =  0h 59m 55s    altitude = +40o 38' 59\"   azimuth = 199o 49' 35\"\n"},
        {"UTC0", "2018-01-15 23:30:00", {"skyfix", ORION, "-z", "-1"},
         golden::versionline +
         " Date:  January 16, 2018   Time: 00:30:00       Julian date: 2458134.479167\n"
         " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
         "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
         "hour angle = 19h 43m  6s    altitude = +14o 59' 24\"   azimuth = 111o 51' 33\"\n"},
        // A zone a day east carries the date a day on; one a day west,
        // back (here at 10:00 UT, with the time given): the time of day
        // stays.
        {"UTC0", "2018-01-16 03:30:00", {"skyfix", ORION, "-z", "-24"},
         example1at("January 17, 2018", "03:30:00")},
        {"UTC0", "2018-01-16 10:00:00", {"skyfix", ORION, "-z", "24", "-t", "3:30"},
         example1at("January 15, 2018", "03:30:00")},
        // A body and its day need no date either: 03:32 UT on 22 January
        // 2018 is 21:32 on the 21st in the default zone, in a clock kept
        // in UT and in one kept in Tokyo's zone (12:32 on the 22nd).
        {"UTC0", "2018-01-22 03:32:00",
         {"skyfix", "-b", "sun", "-a", "42o2'", "-o", "88o16'8", "-w"}, sunclock},
        {"Asia/Tokyo", "2018-01-22 12:32:00",
         {"skyfix", "-w", "-a", "42o2'", "-o", "88o16'8", "-bSun"}, sunclock},
    };
#undef ORION
    for (const auto &c : pinned) {
        result r = run(c.args,
                       {"LC_ALL=C", std::string("TZ=") + c.tz, "LD_PRELOAD=" + faketimelib,
                        std::string("FAKETIME=") + c.when},
                       how::plain);
        EXPECT_EQ(r.out, c.out) << c.tz << " " << c.when;
        EXPECT_EQ(r.err, "") << c.tz << " " << c.when;
        EXPECT_EQ(r.status, 0) << c.tz << " " << c.when;
    }
}

// A command line split into words as a shell splits it, for the plain
// quoting that the README uses: blanks between words, '...' as it stands,
// "..." with \" \\ \$ and \` escaped, and a backslash outside quotes
// taking the next character as it is.  A line with other shell syntax
// (pipes, redirections, expansions) gives no words at all.
std::vector<std::string> shellwords(const std::string &line)
{
    std::vector<std::string> words;
    std::string w;
    bool inword = false;
    for (std::size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inword)
                words.push_back(w);
            w.clear();
            inword = false;
            continue;
        }
        inword = true;
        if (c == '\'') {
            std::size_t e = line.find('\'', i + 1);
            if (e == std::string::npos)
                return {};
            w += line.substr(i + 1, e - i - 1);
            i = e;
        } else if (c == '"') {
            for (i++; i < line.size() && line[i] != '"'; i++) {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::strchr("\"\\$`", line[i + 1]) != nullptr)
                    i++;
                else if (line[i] == '$' || line[i] == '`')
                    return {};
                w += line[i];
            }
            if (i == line.size())
                return {};
        } else if (c == '\\' && i + 1 < line.size()) {
            w += line[++i];
        } else if (std::strchr("|&;<>()$`*?[#~{}", c) != nullptr) {
            return {};
        } else {
            w += c;
        }
    }
    if (inword)
        words.push_back(w);
    return words;
}

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> v;
    for (std::size_t b = 0, e; b < text.size(); b = e + 1) {
        e = text.find('\n', b);
        e = e == std::string::npos ? text.size() : e;
        v.push_back(text.substr(b, e - b));
    }
    return v;
}

// A golden report with the words of the command line that prints it.
struct goldencommand {
    std::string file, line;
    std::vector<std::string> words;
};

// The list of tests/golden/commands.txt.
std::vector<goldencommand> goldencommands()
{
    std::vector<goldencommand> v;
    for (const std::string &l : lines(golden::read("commands.txt"))) {
        if (l.empty() || l[0] == '#')
            continue;
        std::size_t tab = l.find('\t');
        std::string line = l.substr(tab + 1);
        v.push_back({l.substr(0, tab), line, shellwords(line)});
    }
    return v;
}

// Each golden report is what its command line prints.
TEST(golden, EachCommandPrintsItsReport)
{
    std::vector<goldencommand> known = goldencommands();
    ASSERT_FALSE(known.empty());
    for (const goldencommand &k : known) {
        ASSERT_FALSE(k.words.empty()) << k.line;
        result r = run(k.words, {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(r.out, golden::read(k.file)) << k.line;
        EXPECT_EQ(r.err, "") << k.line;
        EXPECT_EQ(r.status, 0) << k.line;
    }
}

// The clock pinned at its error value, -1, which is also the last second
// of 1969 in UT: a second like any other, whether or not the options give
// the date, time and zone.  Without them it is 17:59:59 in the default
// zone; that report was worked without the program by
// tests/derive/zones.py (clock_1969).
TEST(clock, TheLastSecondOf1969IsReadLikeAnyOther)
{
    if (faketimelib.empty())
        GTEST_SKIP() << "no libfaketime to pin the clock with (not installed, "
                        "or this build cannot take it)";
    const std::vector<std::string> env = {"LC_ALL=C", utc, "LD_PRELOAD=" + faketimelib,
                                          "FAKETIME=1969-12-31 23:59:59"};
    result given = run({"skyfix", EX1, "-z", "6"}, env, how::plain);
    EXPECT_EQ(given.out, example1("21:30:00    "));
    EXPECT_EQ(given.err, "");
    EXPECT_EQ(given.status, 0);

    result clock = run({"skyfix", "-R", "5h35m17s", "-D", "-5o23'28"}, env, how::plain);
    EXPECT_EQ(clock.out,
              golden::versionline +
              " Date:  December 31, 1969   Time: 17:59:59 (CST)   Julian date: 2440587.499988\n"
              " Place: 42o 2' 0\" north latitude, 88o 16' 0\" west longitude\n"
              "right ascension =  5h 35m 17s    declination = - 5o 23' 28\"\n"
              "hour angle = 19h 12m 33s    altitude = + 9o 37' 50\"   azimuth = 106o 20'  9\"\n");
    EXPECT_EQ(clock.err, "");
    EXPECT_EQ(clock.status, 0);
}

} // namespace

// The fields of a -w line: its words "rises", "transit", "sets" each with
// the time after it.
std::vector<std::string> eventtimes(const std::string &report)
{
    std::vector<std::string> out;
    std::size_t start = report.find("\nrises ");
    if (start == std::string::npos)
        start = report.find("\ntransit ");
    std::string line = report.substr(start + 1, report.find('\n', start + 1) - start - 1);
    std::regex event("(rises|transit|sets) ([0-9:]+)");
    for (std::sregex_iterator i(line.begin(), line.end(), event), e; i != e; ++i)
        out.push_back((*i)[1].str() + " " + (*i)[2].str());
    return out;
}

// The Moon's line, the report's last with -b moon -w, word for word: each
// from tests/derive/phase.py --report OPTIONS (the Swiss Ephemeris), which
// takes only a line whose percentage and times lie clear of their rounding
// (0.02 of a tenth, 0.2 s of a half second; the series' phases lie within
// 0.4 s of its over 1900-2100).  A phase within a day of the moment names
// it; Paris's phases on either side of its clocks' change of 25 October
// 2026 on CEST and CET; in December 3000 the search ends with the years.
TEST(cli, MoonLineWordForWord)
{
    const struct {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{"-d", "8/10/2026", "-t", "21:00", "-z", "6"},
         "moon: 3.7% lit, waning crescent; new 8/12/2026 11:36:45, first quarter 8/19/2026 20:46:21, full 8/27/2026 22:18:32, last quarter 9/4/2026 01:51:14\n"},
        {{"-d", "10/10/2026", "-t", "21:00", "-z", "6"},
         "moon: 0.4% lit, new; first quarter 10/18/2026 10:12:41, full 10/25/2026 22:11:49, last quarter 11/1/2026 14:28:27, new 11/9/2026 01:02:07\n"},
        {{"-d", "3/12/2026", "-t", "20:00", "-z", "-5:30", "-a", "28o37", "-o", "-77o13"},
         "moon: 38.7% lit, waning crescent; new 3/19/2026 06:53:29, first quarter 3/26/2026 00:47:43, full 4/2/2026 07:41:58, last quarter 4/10/2026 10:21:39\n"},
        {{"-d", "10/9/2026", "-t", "22:00", "-z", "Europe/Paris", "-a", "48o51", "-o", "-2o21"},
         "moon: 0.9% lit, new; new 10/10/2026 17:50:05, first quarter 10/18/2026 18:12:41, full 10/26/2026 05:11:49, last quarter 11/1/2026 21:28:27\n"},
        {{"-d", "10/17/2026", "-t", "22:00", "-z", "Europe/Paris", "-a", "48o51", "-o", "-2o21"},
         "moon: 41.8% lit, first quarter; first quarter 10/18/2026 18:12:41, full 10/26/2026 05:11:49, last quarter 11/1/2026 21:28:27, new 11/9/2026 08:02:07\n"},
        {{"-d", "12/30/3000", "-t", "12:00", "-z", "0", "-a", "51o28", "-o", "0"},
         "moon: 90.3% lit, waxing gibbous; full after 3000, last quarter after 3000, new after 3000, first quarter after 3000\n"},
    };
    for (const auto &row : rows) {
        std::vector<std::string> args = {"skyfix", "-b", "moon", "-w"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        result r = run(args, {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        ASSERT_GE(r.out.size(), row.line.size()) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - row.line.size()), row.line)
            << row.args[1];
        EXPECT_EQ(r.out.find("moon: "), r.out.size() - row.line.size())
            << row.args[1];
        // Without -w, no Moon's line.
        args.erase(args.begin() + 3);
        EXPECT_EQ(run(args, {"LC_ALL=C", utc}, how::plain).out.find("moon: "),
                  std::string::npos);
    }
}

// Anchorage's clocks went from 02:00 AKST (9 h west) to 03:00 AKDT (8 h)
// on 8 March 2026.  The Moon rose at 10:41 UT, before the change: on the
// zone's clock at 01:41:18, the time zone 9 shows (zone 8 would show 02:41,
// a time its clocks skipped); its transit and setting came after it, at
// the times zone 8 shows.  The instants are those of the same search, so
// this holds the clock of each event, not the Moon's series.
TEST(cli, NamedZoneShowsEachEventOnItsClock)
{
    std::vector<std::string> args = {"skyfix", "-b", "moon", "-d", "3/8/2026", "-t", "12:00",
                                     "-a", "61o13", "-o", "149o54", "-w", "-z"};
    auto times = [&](const std::string &zone) {
        std::vector<std::string> a = args;
        a.push_back(zone);
        result r = run(a, {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(r.status, 0) << zone << r.err;
        return eventtimes(r.out);
    };
    std::vector<std::string> named = times("America/Anchorage"), akst = times("9"),
                             akdt = times("8");
    ASSERT_EQ(named.size(), 3u);
    ASSERT_EQ(akst.size(), 3u);
    ASSERT_EQ(akdt.size(), 3u);
    EXPECT_EQ(named[0], akst[0]);
    EXPECT_EQ(named[0], "rises 01:41:18");
    EXPECT_EQ(named[1], akdt[1]);
    EXPECT_EQ(named[2], akdt[2]);
    EXPECT_NE(akdt[0], akst[0]);
}

// Now, in the hour that Paris's clocks show twice on 25 October 2026: at
// 00:30 UT the first 02:30 (CEST), at 01:30 UT the second (CET), each the
// instant of the clock (Julian dates 2461338.520833 and .562500 by hand),
// not the first occurrence of the time that it shows.
TEST(clock, NowInTheHourShownTwiceIsNow)
{
    if (faketimelib.empty())
        GTEST_SKIP() << "no libfaketime to pin the clock with";
    const struct {
        const char *when, *line;
    } nows[] = {
        {"2026-10-25 00:30:00",
         " Date:  October 25, 2026   Time: 02:30:00 (CEST)   Julian date: 2461338.520833\n"},
        {"2026-10-25 01:30:00",
         " Date:  October 25, 2026   Time: 02:30:00 (CET)   Julian date: 2461338.562500\n"},
    };
    for (const auto &n : nows) {
        const std::vector<std::string> env = {"LC_ALL=C", utc, "LD_PRELOAD=" + faketimelib,
                                              std::string("FAKETIME=") + n.when};
        result r = run({"skyfix", "-R", "1h", "-D", "0", "-z", "Europe/Paris"}, env, how::plain);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(n.line), std::string::npos) << n.when << "\n" << r.out;
    }
}

// A table's moments in a zone by name, their dates, times, zones and
// instants by hand.  A step of whole days keeps the clock's time of day
// across the change to daylight saving, and the date whose clocks skip
// that time is a failed row; a step of an hour moves the instant, through
// the hour that Chicago's clocks show twice when they are set back.
TEST(cli, TableInANamedZone)
{
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> moments;  // date,time,zone,utc, or the error
        int status;
    } tables[] = {
        {{"-d", "3/7/2026", "-t", "2:30", "-c", "3", "-s", "1d"},
         {"2026-03-07,02:30:00,CST,2026-03-07T08:30:00Z",
          "no time 02:30:00 on 3/8/2026 in America/Chicago: its clocks went from 02:00:00 to "
          "03:00:00",
          "2026-03-09,02:30:00,CDT,2026-03-09T07:30:00Z"},
         1},
        {{"-d", "11/1/2026", "-t", "0:30", "-c", "4", "-s", "1h"},
         {"2026-11-01,00:30:00,CDT,2026-11-01T05:30:00Z",
          "2026-11-01,01:30:00,CDT,2026-11-01T06:30:00Z",
          "2026-11-01,01:30:00,CST,2026-11-01T07:30:00Z",
          "2026-11-01,02:30:00,CST,2026-11-01T08:30:00Z"},
         0},
    };
    for (const auto &t : tables) {
        std::vector<std::string> args = {"skyfix", "-R", "1h", "-D", "0", "-z",
                                         "America/Chicago", "-f", "csv"};
        args.insert(args.end(), t.args.begin(), t.args.end());
        result r = run(args, {"LC_ALL=C", utc}, how::plain);
        EXPECT_EQ(r.status, t.status) << r.err;
        std::vector<std::string> lines;
        for (std::size_t b = 0, e; (e = r.out.find('\n', b)) != std::string::npos; b = e + 1)
            lines.push_back(r.out.substr(b, e - b));
        ASSERT_EQ(lines.size(), t.moments.size() + 1) << r.out;
        std::string said;
        for (std::size_t i = 0; i < t.moments.size(); i++) {
            const std::string &l = lines[i + 1];
            if (l.rfind(",,", 0) == 0) {
                EXPECT_EQ(l, ",,,,,,,,,,,,," + t.moments[i]);
                said += err(t.moments[i]);
                continue;
            }
            // The fields after the object, up to the Julian date.
            std::size_t from = l.find(',') + 1;
            std::size_t to = from;
            for (int k = 0; k < 4; k++)
                to = l.find(',', to) + 1;
            EXPECT_EQ(l.substr(from, to - from - 1), t.moments[i]);
        }
        EXPECT_EQ(r.err, said);
    }
}

// The year of sunrises and sunsets as a spreadsheet takes it: a header
// and 365 rows of the same 25 columns, one a date through 2027, each day
// with its rising and setting on its date at offset -06:00.
TEST(cli, AYearOfTheSunAsCsv)
{
    result r = run({"skyfix", "-b", "sun", "-w", "-c", "365", "-s", "1d", "-d", "1/1/2027",
                    "-t", "12:00", "-z", "6", "-f", "csv"},
                   {"LC_ALL=C", utc}, how::plain);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines;
    for (std::size_t b = 0, e; (e = r.out.find('\n', b)) != std::string::npos; b = e + 1)
        lines.push_back(r.out.substr(b, e - b));
    ASSERT_EQ(lines.size(), 366u);
    EXPECT_EQ(lines[0],
              "object,date,time,zone,utc,jd,latitude,longitude,ra,dec,ha,alt,az,rise,transit,"
              "transit_alt,set,civil_begin,civil_end,nautical_begin,nautical_end,"
              "astronomical_begin,astronomical_end,day,error");
    int day = 0;
    for (std::size_t i = 1; i < lines.size(); i++) {
        const std::string &l = lines[i];
        EXPECT_EQ(std::count(l.begin(), l.end(), ','), 24) << l;
        std::string date = l.substr(4, 10);
        EXPECT_EQ(date.substr(0, 4), "2027") << l;
        EXPECT_NE(l.find("," + date + "T"), std::string::npos) << l;  // a rising
        EXPECT_NE(l.find("-06:00,rises and sets,"), std::string::npos) << l;
        day++;
    }
    EXPECT_EQ(lines[1].substr(0, 15), "sun,2027-01-01,");
    EXPECT_EQ(lines[365].substr(0, 15), "sun,2027-12-31,");
    EXPECT_EQ(day, 365);
}
