// Day numbers of dates in skyfix's calendar, and dates of day numbers.
#include "astro/astro.hpp"

namespace skyfix {

// The day number of Gregorian 1 October 1582, the first day that julian
// reckons in the Gregorian calendar.
constexpr std::int64_t gregorianday = 2299147;

std::int64_t daynumber(std::int32_t yr, std::int32_t mo, std::int32_t dy)
{
    // The year counted from March, shifted to stay positive.
    std::int64_t a = (14 - mo) / 12;
    std::int64_t y = static_cast<std::int64_t>(yr) + 4800 - a;
    std::int64_t m = mo + 12 * a - 3;
    std::int64_t n = dy + (153 * m + 2) / 5 + 365 * y + y / 4;
    if (yr > 1582 || (yr == 1582 && mo >= 10))
        return n - y / 100 + y / 400 - 32045;
    return n - 32083;
}

void fromdaynumber(std::int64_t n, std::int32_t *yr, std::int32_t *mo,
                   std::int32_t *dy)
{
    std::int64_t b = 0, c = n + 32082;
    if (n >= gregorianday) {
        std::int64_t a = n + 32044;
        b = (4 * a + 3) / 146097;
        c = a - 146097 * b / 4;
    }
    std::int64_t d = (4 * c + 3) / 1461;
    std::int64_t e = c - 1461 * d / 4;
    std::int64_t m = (5 * e + 2) / 153;
    *dy = static_cast<std::int32_t>(e - (153 * m + 2) / 5 + 1);
    *mo = static_cast<std::int32_t>(m + 3 - 12 * (m / 10));
    *yr = static_cast<std::int32_t>(100 * b + d - 4800 + m / 10);
}

}  // namespace skyfix
