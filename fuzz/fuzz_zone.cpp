// setzone, the -z option: blanks, a sign if wished, whole hours, then
// ":MM" with minutes below 60 or ".F" with a fraction of a whole quarter
// hour if wished, and nothing after them (another fraction, with nothing
// after it, is refused with a reminder of H:MM); the zone at most 24 hours from
// Greenwich.  Such a text sets the zone with the blank label; the zone's
// minutes carry the text's sign, and local time plus the zone is UT: the
// Julian date of two local moments moves by the zone exactly.  Any other
// text is refused with the one message, the text quoted with its control
// bytes escaped, and the zone left as it was.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro/astro.hpp"
#include "harness.hpp"

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The zone of text in minutes west, worked as a rational from its pieces;
// false when the text is not a zone.
bool zone(const std::string &text, long long *minutes, bool *east,
          bool *quarter)
{
    *quarter = false;
    std::size_t i = 0, n = text.size();
    while (i < n && std::string(" \t\n\v\f\r").find(text[i]) != std::string::npos)
        i++;
    *east = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+'))
        i++;
    std::string hours, frac;
    for (; i < n && digit(text[i]); i++)
        hours += text[i];
    if (hours.empty())
        return false;
    char sep = i < n ? text[i] : '\0';
    if (sep == ':' || sep == '.') {
        for (i++; i < n && digit(text[i]); i++)
            frac += text[i];
        if (frac.empty())
            return false;
    }
    if (i != n)
        return false;
    if (sep == '.') {
        // A fraction that is no whole quarter hour, whatever the hours.
        std::string f = frac;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        long long num = f.empty() || f.size() > 2 ? 1 : std::stoll(f);
        long long den = f.size() == 2 ? 100 : f.size() == 1 ? 10 : 1;
        if (!f.empty() && (f.size() > 2 || num * 4 % den != 0)) {
            *quarter = true;
            return false;
        }
    }

    // Leading zeros do not count; past 24 hours the rest does not matter.
    hours.erase(0, std::min(hours.find_first_not_of('0'), hours.size()));
    if (hours.size() > 2)
        return false;
    long long h = hours.empty() ? 0 : std::stoll(hours), m = 0;
    if (sep == ':') {
        frac.erase(0, std::min(frac.find_first_not_of('0'), frac.size()));
        if (frac.size() > 2)
            return false;
        m = frac.empty() ? 0 : std::stoll(frac);
        if (m >= 60)
            return false;
    } else if (sep == '.') {
        // F / 10^k of an hour: whole minutes when 10^k divides 60 F.
        while (!frac.empty() && frac.back() == '0')
            frac.pop_back();
        long long num = frac.empty() ? 0 : std::stoll(frac);
        long long den = frac.size() == 2 ? 100 : frac.size() == 1 ? 10 : 1;
        m = num * 60 / den;
    }
    *minutes = h * 60 + m;
    return *minutes <= 24 * 60;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);

    // A text that begins with a letter is a zone's name: taken, and kept,
    // or refused with a message of its own; the zone in hours is kept.
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
        skyfix::request r;
        capture io;
        int status = skyfix::setzone(text.c_str(), io.io, &r);
        need(io.output().empty());
        need(r.tz == skyfix::stdzone && r.tzm == 0);
        if (status == 0)
            need(text == r.zone);
        else
            need(io.errors().rfind("skyfix: error: invalid -z option " +
                                       fuzz::shown(text) + ": ",
                                   0) == 0 ||
                 io.errors().rfind("skyfix: error: cannot read -z option ", 0) == 0);
        return 0;
    }

    long long minutes = 0;
    bool east = false, quarter = false;
    bool ok = zone(text, &minutes, &east, &quarter);

    // An accepted zone's whole hours are what "%d" reads at its start.
    if (ok) {
        int z = 99;
        need(std::sscanf(text.c_str(), "%d", &z) == 1);
        need(z == (east ? -1 : 1) * (minutes / 60));
    }

    skyfix::request r;
    r.tz = -7;
    r.tzm = -15;
    r.label = "(CDT)";
    capture io;
    const char *why = quarter ? ": decimal hours must make a whole quarter hour "
                                "(.25, .5, .75); H:MM writes hours and minutes "
                                "(5:30)"
                              : "";
    if (fuzz::refused(io, skyfix::setzone(text.c_str(), io.io, &r), ok, 'z',
                      text, why)) {
        need(r.tz == -7 && r.tzm == -15);
        need(std::strcmp(r.label, "(CDT)") == 0);
        return 0;
    }
    need(r.tz == (east ? -1 : 1) * (minutes / 60));
    need(r.tzm == (east ? -1 : 1) * (minutes % 60));
    need(std::strcmp(r.label, "   ") == 0);

    // UT = local + zone, for 00:00 on 1 January 2020 (Julian date 2458849.5
    // at 0h UT) and the second before it; within four units in the last
    // place of a double as large as the day count or the zone, whichever is
    // larger (the sum can cancel), which is a few milliseconds at most.
    long double offset = (east ? -1.0L : 1.0L) * minutes / 1440;
    const struct {
        std::int32_t yr, mo, day, th, tm, ts;
        long double ut0;  // Julian date of the local moment at zone 0
    } moments[] = {
        {2020, 1, 1, 0, 0, 0, 2458849.5L},
        {2019, 12, 31, 23, 59, 59, 2458849.5L - 1.0L / 86400},
    };
    for (const auto &t : moments) {
        double jd = skyfix::julian(t.yr, t.mo, t.day, t.th, t.tm, t.ts,
                                   r.tz, r.tzm);
        long double want = t.ut0 + offset;
        double big = std::fmax(std::fabs(jd), static_cast<double>(std::fabs(offset)) + 3e6);
        long double ulp = std::nextafter(big, INFINITY) - big;
        need(std::fabs(static_cast<long double>(jd) - want) <= 4 * ulp);
    }
    return 0;
}
