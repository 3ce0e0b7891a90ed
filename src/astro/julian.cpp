// The Julian date of a local civil date and time.
#include "astro/astro.hpp"
#include "extended.hpp"

namespace skyfix {

// Year and month, as year + month / 100 with the month counted from March,
// from which the Gregorian calendar applies.  The double nearest 1582.1
// lies just below it, so all of October 1582 takes the correction.
constexpr double gregorian = 1582.1;

double julian(std::int32_t yr, std::int32_t mo, std::int32_t day,
              std::int32_t th, std::int32_t tm, std::int32_t ts,
              std::int32_t tz, std::int32_t tzm)
{
    // Local time in hours times 100, then the day with the UT fraction.
    // The zone is taken into the extended format before it is scaled, so
    // that no zone can overflow.  Its whole minutes, below 2^37, are exact
    // there, and so is their product by 100; the one rounding is the
    // division into hours, and a zone of whole hours (tzm = 0) divides
    // exactly, to tz * 100.
    double t = dbl(((xf(th) + xf(tm) / 60) + xf(ts) / 3600) * 100);
    xf zone = (xf(tz) * 60 + tzm) * 100 / 60;
    double f = dbl(xf(day) + (zone + t) / 2400);

    // The year counted from March: January and February are months 13
    // and 14 of the year before.
    std::int32_t y = yr, m = mo;
    if (mo <= 2) {
        y = yr - 1;
        m = mo + 12;
    }

    std::int32_t a = i32(xf(y) / 100);
    std::int32_t b = a / 4 - a + 2;

    double j = aint(dbl(xf(y) * 365.25)) + aint(dbl((xf(m) + 1) * 30.6001));
    double jd = dbl((xf(j) + f) + 1720994.5);
    if (xf(m) / 100 + y > gregorian)
        jd = dbl(xf(jd) + b);
    return jd;
}

}  // namespace skyfix
