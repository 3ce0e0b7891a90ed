#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "extended.hpp"
#include "input/input.hpp"

namespace skyfix {

// How one reader differs from the other.
struct notation {
    bool signed_;        // may begin with one "-" or "+"
    const char *chars;   // every character allowed after the sign
    char unit[3];        // marks closing fields 1, 2 and 3
    double top;          // field 1 is refused at or above (hours) ...
    bool topincluded;    // ... or only above (degrees) this bound
};

constexpr notation hours = {false, "0123456789.hms", {'h', 'm', 's'}, 24.0,
                            false};
constexpr notation degrees = {true, "0123456789.o'\"", {'o', '\'', '"'},
                              360.0, true};

constexpr const char *digits = "0123456789";
constexpr double divisor[3] = {1.0, 60.0, 3600.0};

// Reads the number that starts at s as a double, rounded to float.
// Returns the end of the number, or nullptr when there is none or it
// leaves the double range.
static const char *number(const char *s, float *v)
{
    char *end;
    errno = 0;
    double d = std::strtod(s, &end);
    if (errno != 0 || end == s)
        return nullptr;
    *v = static_cast<float>(d);
    return end;
}

static int read(const notation &n, const char *s, float *v)
{
    bool neg = false;
    if (n.signed_ && (*s == '-' || *s == '+')) {
        neg = *s == '-';
        s++;
    }
    if (*s == '\0' || std::strspn(s, n.chars) != std::strlen(s))
        return -1;

    // Only the last number may have a fraction: past the digits behind
    // the first point at most one character, the closing mark, may stand.
    if (const char *p = std::strchr(s, '.')) {
        p += 1 + std::strspn(p + 1, digits);
        if (p[0] != '\0' && p[1] != '\0')
            return -1;
    }

    for (int i = 0; i < 3; i++) {
        float f;
        const char *end = number(s, &f);
        if (end == nullptr || (*end != n.unit[i] && *end != '\0'))
            return -1;
        if (i == 0 ? (n.topincluded ? f > n.top : f >= n.top) : f >= 60.0)
            return -1;
        if (i == 0)
            *v = f;
        else
            *v = flt(xf(*v) + xf(f) / divisor[i]);
        if (*end == '\0' || end[1] == '\0') {
            if (neg)
                *v = -*v;  // -0 gives negative zero
            return 0;
        }
        s = end + 1;
    }
    return -1;  // a third field with more text behind its mark
}

int hms_str2float(const char *s, float *v)
{
    return read(hours, s, v);
}

int dms_str2float(const char *s, float *v)
{
    return read(degrees, s, v);
}

// Half a second of the unit, 1/7200.
constexpr double halfsecond = 0.0001388888888888889;

void float_to_3_longs(float v, std::int32_t *u, std::int32_t *m,
                      std::int32_t *s)
{
    bool neg = v < 0;
    if (neg)
        v = -v;
    v = flt(xf(v) + halfsecond);
    *u = i32(xf(v));
    *m = i32((xf(v) - *u) * 60);
    // In the extended format m / 60 can come out a little large, which
    // makes 15, 30 or 45 seconds 14, 29 or 44 for some values.
    *s = i32(((xf(v) - *u) - xf(*m) / 60) * 3600);
    if (neg) {
        *u = -*u;
        *m = -*m;
        *s = -*s;
    }
}

} // namespace skyfix
