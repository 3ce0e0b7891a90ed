// setzone, the -z option: whole hours as "%d" reads them (fitting 32
// bits), then ":MM" with minutes below 60 or ".F" with a fraction of whole
// minutes, and no further ":" or "." field of digits, set the zone with
// the blank label; the zone's minutes carry the text's sign, and local time
// plus the zone is UT: the Julian date of two local moments moves by the
// zone exactly.  Any other text is refused with the one message, the text
// quoted with its control bytes escaped, and the zone left as it was.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro/astro.hpp"
#include "harness.hpp"
#include "whole.hpp"

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The minutes after the hours at p, worked as a rational: ":" and digits
// are minutes; "." and digits are F / 10^k of an hour, whole minutes when
// 10^k divides 60 F.  -1 when refused.
long long minutesafter(const char *p)
{
    long long m = 0;
    if (p[0] == ':' && digit(p[1])) {
        for (p++; digit(*p); p++)
            m = m >= 60 ? 60 : m * 10 + (*p - '0');
        if (m >= 60)
            return -1;
    } else if (p[0] == '.' && digit(p[1])) {
        std::string f;
        for (p++; digit(*p); p++)
            f += *p;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        // F no longer ends in 0, so past two decimals 10^k cannot divide
        // 60 F; this also keeps F small.
        if (f.size() > 6)
            return -1;
        long long num = f.empty() ? 0 : std::stoll(f), den = 1;
        for (std::size_t i = 0; i < f.size(); i++)
            den *= 10;
        if (num * 60 % den != 0)
            return -1;
        m = num * 60 / den;
    } else {
        return 0;
    }
    if ((p[0] == ':' || p[0] == '.') && digit(p[1]))
        return -1;
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);

    fuzz::whole w;
    const char *end = fuzz::readwhole(text.c_str(), &w);
    long long m = end != nullptr ? minutesafter(end) : -1;
    bool ok = end != nullptr && w.fits && m >= 0;

    if (fuzz::shortnumbers(text)) {
        int z = 0;
        int got = std::sscanf(text.c_str(), "%d", &z);
        need((got == 1) == (end != nullptr && w.fits));
        if (got == 1)
            need(z == w.value);
    }

    skyfix::resetstate();
    skyfix::tz = -7;
    skyfix::tzm = -15;
    skyfix::tzs = "(CDT)";
    capture io;
    if (fuzz::refused(io, skyfix::setzone(text.c_str()), ok, 'z', text)) {
        need(skyfix::tz == -7 && skyfix::tzm == -15);
        need(std::strcmp(skyfix::tzs, "(CDT)") == 0);
        return 0;
    }
    need(skyfix::tz == w.value);
    need(skyfix::tzm == (w.typed[0] == '-' ? -m : m));
    need(std::strcmp(skyfix::tzs, "   ") == 0);

    // UT = local + zone, for 00:00 on 1 January 2020 (Julian date 2458849.5
    // at 0h UT) and the second before it; within four units in the last
    // place of a double as large as the day count or the zone, whichever is
    // larger (the sum can cancel), which is a few milliseconds at most.
    long double zone = (static_cast<long double>(w.value) * 60 + skyfix::tzm) / 1440;
    const struct {
        std::int32_t yr, mo, day, th, tm, ts;
        long double ut0;  // Julian date of the local moment at zone 0
    } moments[] = {
        {2020, 1, 1, 0, 0, 0, 2458849.5L},
        {2019, 12, 31, 23, 59, 59, 2458849.5L - 1.0L / 86400},
    };
    for (const auto &t : moments) {
        double jd = skyfix::julian(t.yr, t.mo, t.day, t.th, t.tm, t.ts,
                                   skyfix::tz, skyfix::tzm);
        long double want = t.ut0 + zone;
        double big = std::fmax(std::fabs(jd), static_cast<double>(std::fabs(zone)) + 3e6);
        long double ulp = std::nextafter(big, INFINITY) - big;
        need(std::fabs(static_cast<long double>(jd) - want) <= 4 * ulp);
    }
    return 0;
}
