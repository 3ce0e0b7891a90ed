// The sexagesimal readers against a matcher of their grammar, written
// apart from them: a text is accepted exactly when it has one of the six
// shapes and every field keeps its bound, and then the value is the one
// the fields make.
#ifndef SKYFIX_FUZZ_READER_HPP
#define SKYFIX_FUZZ_READER_HPP

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness.hpp"

namespace fuzz {

struct grammar {
    bool degrees;          // dms_str2float, else hms_str2float
    char unit[3];
};

constexpr grammar hoursgrammar = {false, {'h', 'm', 's'}};
constexpr grammar degreesgrammar = {true, {'o', '\'', '"'}};

inline bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Matches the text after the sign against the six shapes
//     N   N u1   I u1 N   I u1 N u2   I u1 I u2 N   I u1 I u2 N u3
// (N: digits with at most one point, at least one digit; I: digits only).
// Returns the number of fields, 0 when no shape fits; the numbers go to
// field[] as texts.
inline int shape(const grammar &g, const char *p, std::string field[3])
{
    for (int i = 0; i < 3; i++) {
        const char *b = p;
        int digits = 0;
        bool point = false;
        for (;; p++) {
            if (digit(*p))
                digits++;
            else if (*p == '.' && !point)
                point = true;
            else
                break;
        }
        if (digits == 0)
            return 0;
        field[i].assign(b, static_cast<std::size_t>(p - b));
        if (*p == '\0')
            return i + 1;
        if (*p != g.unit[i])
            return 0;
        if (*++p == '\0')
            return i + 1;
        if (point)  // a fraction, but more fields follow
            return 0;
    }
    return 0;  // text after the third field's mark
}

// The reader's verdict and value for text, worked out from the shape.
inline bool expect(const grammar &g, const char *text, float *v)
{
    bool neg = false;
    if (g.degrees && (*text == '-' || *text == '+')) {
        neg = *text == '-';
        text++;
    }
    std::string field[3];
    int n = shape(g, text, field);
    if (n == 0)
        return false;
    float sum = 0;
    for (int i = 0; i < n; i++) {
        errno = 0;
        double d = std::strtod(field[i].c_str(), nullptr);
        if (errno != 0)
            return false;  // outside the double range
        float f = static_cast<float>(d);
        if (i == 0 && (g.degrees ? !(f <= 360.0) : !(f < 24.0)))
            return false;
        if (i > 0 && !(f < 60.0))
            return false;
        if (i == 0)
            sum = f;
        else
            sum = static_cast<float>(static_cast<long double>(sum) +
                                     static_cast<long double>(f) /
                                         (i == 1 ? 60.0 : 3600.0));
    }
    *v = neg ? -sum : sum;
    return true;
}

inline void checkreader(const grammar &g, const std::string &text)
{
    constexpr float marker = -12345.0f;
    float v = marker;
    int r = g.degrees ? skyfix::dms_str2float(text.c_str(), &v)
                      : skyfix::hms_str2float(text.c_str(), &v);
    float want = marker;
    bool ok = expect(g, text.c_str(), &want);
    need(r == 0 || r == -1);
    need((r == 0) == ok);
    if (r != 0) {
        // Untouched, or the running sum of the fields read, unsigned.
        need(v == marker || (v >= 0 && v < 361));
        return;
    }
    need(std::memcmp(&v, &want, sizeof v) == 0);  // -0 included
    need(std::signbit(v) == (text[0] == '-'));
    if (g.degrees)
        need(std::fabs(v) < 361);
    else
        need(v >= 0 && v <= 24);
    checktriple(v);
}

} // namespace fuzz

#endif
