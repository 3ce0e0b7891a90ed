// setdate, the -d option: on any text, the status, the message, the year
// warning and the stored date are the ones that the three numbers of
// "%ld/%ld/%ld" call for, tested in the order month, day, year; then
// nothing may follow the year, and the day must be one its month has; a
// text quoted in a message shows its control bytes escaped.
#include <cstdio>
#include <string>

#include "harness.hpp"
#include "whole.hpp"

namespace {

std::string fault(const std::string &msg)
{
    return "skyfix: error: " + msg + ".\n";
}

// The message for a field outside lo..hi, or "" when it is inside.
std::string check(const fuzz::whole &w, const char *name, long long lo,
                  long long hi)
{
    std::string head = std::string("invalid ") + name + " ";
    if (!w.fits)
        return fault(head + w.typed + " in -d option");
    if (w.value < lo || w.value > hi)
        return fault(head + std::to_string(w.value) + " in -d option");
    return "";
}

// The days of month m of year y, as the Julian day numbers of its first
// day and of the next month's (Meeus, ch. 7) differ: in the Julian
// calendar up to September 1582, the Gregorian from October 1582.
long long monthlength(long long y, long long m)
{
    bool greg = y > 1582 || (y == 1582 && m >= 10);
    auto jdn = [greg](long long yy, long long mm) {
        if (mm <= 2) {
            yy -= 1;
            mm += 12;
        }
        long long a = yy / 100, b = greg ? 2 - a + a / 4 : 0;
        return (1461 * (yy + 4716)) / 4 + (306001 * (mm + 1)) / 10000 + b;
    };
    return m == 12 ? jdn(y + 1, 1) - jdn(y, 12) : jdn(y, m + 1) - jdn(y, m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);

    fuzz::whole f[3];
    int n = 0;
    const char *p = text.c_str();
    while (n < 3 && (p = fuzz::readwhole(p, &f[n])) != nullptr) {
        n++;
        if (n < 3 && *p++ != '/')
            break;
    }

    // sscanf itself, where no number can overflow it.
    if (fuzz::shortnumbers(text)) {
        long a = 0, b = 0, c = 0;
        int got = std::sscanf(text.c_str(), "%ld/%ld/%ld", &a, &b, &c);
        need((got == 3) == (n == 3));
        if (n == 3)
            need(a == f[0].value && b == f[1].value && c == f[2].value);
    }

    std::string want;
    if (n != 3)
        want = fault("invalid format " + fuzz::shown(text) + " for -d option");
    else if ((want = check(f[0], "month", 1, 12)).empty() &&
             (want = check(f[1], "day", 1, 31)).empty())
        want = check(f[2], "year", 1, skyfix::maxyear);
    if (n == 3 && want.empty()) {
        long long days = monthlength(f[2].value, f[0].value);
        if (*p != '\0')
            want = fault("invalid format " + fuzz::shown(text) + " for -d option");
        else if (f[1].value > days)
            want = fault("invalid day " + std::to_string(f[1].value) +
                         " in -d option: month " + std::to_string(f[0].value) +
                         " of " + std::to_string(f[2].value) + " has " +
                         std::to_string(days) + " days");
    }

    skyfix::request r;
    r.mo = r.day = r.yr = -7;
    capture io;
    int status = skyfix::setdate(text.c_str(), io.io, &r);
    std::string out = io.output(), err = io.errors();

    need(err == want);
    if (!want.empty()) {
        need(status == 1);
        need(out.empty());
        need(r.mo == -7 && r.day == -7 && r.yr == -7);
        return 0;
    }
    need(status == 0);
    need(r.mo == f[0].value && r.day == f[1].value && r.yr == f[2].value);
    if (r.yr < 1000)
        need(out == fuzz::format("WARNING: year %ld in -d option is less "
                                 "than 1000; give all digits\n",
                                 static_cast<long>(f[2].value)));
    else
        need(out.empty());
    return 0;
}
