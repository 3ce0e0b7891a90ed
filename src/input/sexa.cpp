// The sexagesimal readers and the triples made from their values.
#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdlib>

#include "extended.hpp"
#include "input/input.hpp"
#include "rounding.hpp"

namespace skyfix {

// The quick number reader below divides in double: no wider format may
// take part.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

// How one reader differs from the other.
struct notation {
    bool signed_;      // may begin with one "-" or "+"
    char unit[3];      // marks closing fields 1, 2 and 3; after the sign
                       // only these, the digits and the point may stand
    double top;        // field 1 is refused at or above (hours) ...
    bool topincluded;  // ... or only above (degrees) this bound
};

constexpr notation hours = {false, {'h', 'm', 's'}, 24.0, false};
constexpr notation degrees = {true, {'o', '\'', '"'}, 360.0, true};

static bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether c may stand in a text of the notation after its sign.
static bool allowed(const notation &n, char c)
{
    return digit(c) || c == '.' || c == n.unit[0] || c == n.unit[1] ||
           c == n.unit[2];
}

constexpr double divisor[3] = {1.0, 60.0, 3600.0};

// Powers of ten that a double holds exactly.
constexpr double tens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The common number, plain digits with at most one point, read as strtod
// reads it, without strtod's general conversion.  With at most 15 digits
// they make a whole number m below 2^53 and there are k < 16 decimals, so
// m and 10^k are exact doubles and one division in double, rounded once,
// gives the double nearest the text.
// Returns the end of the number, or nullptr when the text is not of that
// form and strtod must read it.
static const char *shortnumber(const char *s, double *d)
{
    std::uint64_t m = 0;
    int n = 0, k = 0;
    bool point = false;
    const char *p = s;
    for (;; p++) {
        if (*p >= '0' && *p <= '9') {
            m = m * 10 + static_cast<std::uint64_t>(*p - '0');
            n++;
            if (point)
                k++;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
        if (n > 15)
            return nullptr;
    }
    // An exponent or a hexadecimal prefix would make strtod read on.
    if (n == 0 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return nullptr;
    *d = static_cast<double>(m) / tens[k];
    return p;
}

// Reads the number that starts at s as a double, rounded to float.
// Returns the end of the number, or nullptr when there is none or it
// leaves the double range.
static const char *number(const char *s, float *v)
{
    double quick;
    if (const char *end = shortnumber(s, &quick)) {
        *v = static_cast<float>(quick);
        return end;
    }

    char *end;
    errno = 0;
    double d = std::strtod(s, &end);
    if (errno != 0 || end == s)
        return nullptr;
    *v = static_cast<float>(d);
    return end;
}

// The common text, one plain decimal number alone, at most 15 digits
// with at most one point and for degrees a sign before them, read in one
// pass as read below reads it: the same division, the same bound.
// Returns 0 or -1 as read does, or 1 when the text is not of that form
// and read must take it.
static int plain(const notation &n, const char *s, float *v)
{
    bool neg = false;
    if (n.signed_ && (*s == '-' || *s == '+')) {
        neg = *s == '-';
        s++;
    }
    std::uint64_t m = 0;
    int digits = 0, k = 0;
    const char *p = s;
    for (; *p >= '0' && *p <= '9'; p++, digits++)
        m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    if (*p == '.')
        for (p++; *p >= '0' && *p <= '9'; p++, k++)
            m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    digits += k;
    if (*p != '\0' || digits == 0 || digits > 15)
        return 1;
    float f = static_cast<float>(static_cast<double>(m) / tens[k]);
    if (n.topincluded ? f > n.top : f >= n.top)
        return -1;
    *v = neg ? -f : f;  // -0 gives negative zero
    return 0;
}

static int read(const notation &n, const char *s, float *v)
{
    if (int quick = plain(n, s, v); quick != 1)
        return quick;
    bool neg = false;
    if (n.signed_ && (*s == '-' || *s == '+')) {
        neg = *s == '-';
        s++;
    }
    // Nothing but the notation's characters.
    const char *point = nullptr;
    const char *c = s;
    for (; *c != '\0'; c++) {
        if (!allowed(n, *c))
            return -1;
        if (*c == '.' && point == nullptr)
            point = c;
    }
    if (c == s)
        return -1;

    // Only the last number may have a fraction: past the digits behind
    // the first point at most one character, the closing mark, may stand.
    if (const char *p = point) {
        p++;
        while (digit(*p))
            p++;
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

// split for a float t from 0 to 65536, in double arithmetic: t less its
// whole units is exact, and so are that fraction times 60 and 3600 and
// the seconds left after the minutes, which need fewer than 53 bits.
// Where those seconds are not whole, split's extended arithmetic comes
// within 2^-50 of them, nearer than they lie to a whole number (2^-25 at
// least once there is a minute), and truncates them alike.  Returns false
// for seconds that come out whole, or t out of range: split's rounding of
// m / 60 then decides.
static bool quicksplit(float t, std::int32_t *u, std::int32_t *m,
                       std::int32_t *s)
{
    if (!(t >= 0 && t < 65536))
        return false;
    auto units = static_cast<std::int32_t>(t);
    double f = static_cast<double>(t) - units;
    auto minutes = static_cast<std::int32_t>(f * 60);
    double secs = f * 3600 - minutes * 60.0;
    auto seconds = static_cast<std::int32_t>(secs);
    if (seconds == secs)
        return false;
    *u = units;
    *m = minutes;
    *s = seconds;
    return true;
}

void float_to_3_longs(float v, std::int32_t *u, std::int32_t *m,
                      std::int32_t *s)
{
    bool neg = v < 0;
    if (neg)
        v = -v;
    float t = flt(xf(v) + halfsecond);
    if (!quicksplit(t, u, m, s))
        split(xf(t), u, m, s);
    if (neg) {
        *u = -*u;
        *m = -*m;
        *s = -*s;
    }
}

}  // namespace skyfix
