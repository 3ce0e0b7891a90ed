// Whole numbers as sscanf's "%ld" and "%d" read them, worked out by hand
// for the -d and -z targets: blanks, an optional sign, at least one digit.
#ifndef SKYFIX_FUZZ_WHOLE_HPP
#define SKYFIX_FUZZ_WHOLE_HPP

#include <cstdint>
#include <cstdio>
#include <string>

#include "harness.hpp"

namespace fuzz {

struct whole {
    std::string typed;     // sign and digits, as typed
    long long value;       // held at +-2^33 past that, so it stays out
    bool fits;             // inside the signed 32-bit range
};

inline bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
           c == '\r';
}

// Reads the number at p; returns the end of it, or nullptr for none.
inline const char *readwhole(const char *p, whole *w)
{
    while (blank(*p))
        p++;
    const char *b = p;
    bool neg = false;
    if (*p == '-' || *p == '+')
        neg = *p++ == '-';
    const char *d = p;
    long long mag = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        if (mag <= (1LL << 33))
            mag = mag * 10 + (*p - '0');
    if (p == d)
        return nullptr;
    if (mag > (1LL << 33))
        mag = 1LL << 33;
    w->typed.assign(b, static_cast<std::size_t>(p - b));
    w->value = neg ? -mag : mag;
    w->fits = w->value >= INT32_MIN && w->value <= INT32_MAX;
    return p;
}

// True when no digit run of text is long enough to overflow a 32-bit
// conversion, so that sscanf may be asked too.
inline bool shortnumbers(const std::string &text)
{
    int run = 0;
    for (char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 9)
            return false;
    }
    return true;
}

} // namespace fuzz

#endif
