// What the fuzz targets share: a property check that stops the process,
// and the property of a triple; the run's streams are caught in memory by
// the tests' capture (tests/support.hpp).
#ifndef SKYFIX_FUZZ_HARNESS_HPP
#define SKYFIX_FUZZ_HARNESS_HPP

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/input.hpp"
#include "support.hpp"

namespace fuzz {

// The first violated property ends the process with a crash, which
// libFuzzer reports and keeps as a finding.
[[noreturn]] inline void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "property violated: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define need(cond) ((cond) ? (void)0 : fuzz::fail(#cond, __FILE__, __LINE__))

// The fuzz bytes up to the first NUL, as a command-line word.
inline std::string word(const std::uint8_t *data, std::size_t size)
{
    const char *s = reinterpret_cast<const char *>(data);
    return std::string(s, strnlen(s, size));
}

inline std::string format(const char *fmt, long v)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Whether a code point is a format character, Unicode's general category
// Cf (Unicode 15.0, DerivedGeneralCategory.txt): bidirectional controls,
// zero-width characters, the byte order mark, tags and the like.
inline bool formatcp(unsigned long cp)
{
    const unsigned long cf[][2] = {
        {0xad, 0xad},       {0x600, 0x605},     {0x61c, 0x61c},
        {0x6dd, 0x6dd},     {0x70f, 0x70f},     {0x890, 0x891},
        {0x8e2, 0x8e2},     {0x180e, 0x180e},   {0x200b, 0x200f},
        {0x202a, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
        {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd},
        {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3},
        {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
    };
    for (const auto &r : cf)
        if (cp >= r[0] && cp <= r[1])
            return true;
    return false;
}

// The length of the UTF-8 character that starts text[i], decoded as a
// code point: 0 when the bytes there are not one (a stray or missing
// continuation byte, an overlong form, a surrogate, past U+10FFFF), or it
// is a C1 control, U+0080 to U+009F, or a format character (formatcp).
inline std::size_t printableutf8(const std::string &text, std::size_t i)
{
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = at(i);
    std::size_t len = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 0;
    if (len == 0 || b >= 0xf8 || i + len > text.size())
        return 0;
    unsigned long cp = b & (0x7f >> len);
    for (std::size_t k = 1; k < len; k++) {
        if ((at(i + k) & 0xc0) != 0x80)
            return 0;
        cp = cp << 6 | (at(i + k) & 0x3f);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) ||
        cp <= 0x9f || formatcp(cp))
        return 0;
    return len;
}

// Command-line text as a diagnostic shows it: a control byte (below 0x20
// but the tab, and 0x7f) as \a \b \e \f \n \r \v or \x and two hex
// digits; from 0x80 on, printable UTF-8 as it is (not a C1 control nor a
// format character), and any other byte as \x and two hex digits; every
// other byte as it is.
inline std::string shown(const std::string &text)
{
    const std::string named = "\a\b\033\f\n\r\v", letter = "abefnrv";
    std::string s;
    for (std::size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        auto b = static_cast<unsigned char>(c);
        std::size_t len = b >= 0x80 ? printableutf8(text, i) : 0;
        if (len > 0) {
            s += text.substr(i, len);
            i += len - 1;
        } else if ((b >= 0x20 && b < 0x7f) || b == '\t') {
            s += c;
        } else if (named.find(c) != std::string::npos) {
            s += std::string("\\") + letter[named.find(c)];
        } else {
            s += format("\\x%02lx", b);
        }
    }
    return s;
}

// The streams and status of a reader that took text (ok) or refused it:
// nothing on the output stream; refused, status 1 and the one message
// "invalid -<letter> option <text><why>", the text with its control bytes
// escaped; taken, status 0 and no message.  Returns true when refused.
inline bool refused(capture &io, int status, bool ok, char letter,
                    const std::string &text, const char *why = "")
{
    need(io.output().empty());
    if (!ok) {
        need(status == 1);
        need(io.errors() == std::string("skyfix: error: invalid -") + letter +
                                " option " + shown(text) + why + ".\n");
        return true;
    }
    need(status == 0);
    need(io.errors().empty());
    return false;
}

// The triple of v, worked out exactly: v's magnitude raised by half a
// second and rounded to float, then split into whole units, minutes and
// seconds without rounding.  The program forms m / 60 in the extended
// format, which makes the seconds one less in exactly one family: a
// fraction of k/16 with k not a multiple of 4 (15, 30 or 45 seconds with
// minutes not a multiple of 15).
inline void exacttriple(float v, std::int32_t t[3])
{
    float w = static_cast<float>(static_cast<long double>(std::fabs(v)) +
                                 0.0001388888888888889);
    std::int32_t u = static_cast<std::int32_t>(w);
    long double frac = static_cast<long double>(w) - u;  // exact
    std::int32_t m = static_cast<std::int32_t>(frac * 60);     // exact
    std::int32_t s = static_cast<std::int32_t>(frac * 3600) - 60 * m;
    long double k = frac * 16;
    if (k == std::floor(k) && static_cast<std::int32_t>(k) % 4 != 0)
        s--;
    int sign = v < 0 ? -1 : 1;
    t[0] = sign * u;
    t[1] = sign * m;
    t[2] = sign * s;
}

// float_to_3_longs on v, checked against the exact triple and against the
// rules every triple keeps: minutes and seconds 0 to 59 in magnitude, all
// three members with the sign of v, and the triple within half a second
// (and the float step) of v.
inline void checktriple(float v)
{
    std::int32_t u = 99, m = 99, s = 99;
    skyfix::float_to_3_longs(v, &u, &m, &s);
    need(m >= -59 && m <= 59);
    need(s >= -59 && s <= 59);
    if (v < 0)
        need(u <= 0 && m <= 0 && s <= 0);
    else
        need(u >= 0 && m >= 0 && s >= 0);
    long double back = static_cast<long double>(u) + m / 60.0L + s / 3600.0L;
    long double slack = 1 / 7200.0L + 2 * std::fabs(v) * 0x1p-24L;
    need(std::fabs(back - static_cast<long double>(v)) <= slack);

    std::int32_t t[3];
    exacttriple(v, t);
    need(u == t[0] && m == t[1] && s == t[2]);
}

} // namespace fuzz

#endif
