// The writer: numbers, words and the Julian date's fixed point.
#include "text.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace skyfix {

namespace {

__extension__ typedef unsigned __int128 u128;

// The powers of ten that a 64-bit number holds, 10^0 to 10^19.
constexpr std::array<std::uint64_t, 20> powersoften()
{
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); i++)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr auto tens = powersoften();

// The count of decimal digits of v, 1 to 20.
std::size_t width(std::uint64_t v)
{
    std::size_t n = 1;
    while (n < tens.size() && v >= tens[n])
        n++;
    return n;
}

// The last n decimal digits of v, zeros in front where v has fewer,
// written to end the characters before end; returns where they start.
// Four digits at a time, in two pairs, while four are wanted, then two.
char *lastdigits(std::uint64_t v, std::size_t n, char *end)
{
    for (; n >= 4; n -= 4) {
        auto four = static_cast<std::uint32_t>(v % 10000);
        v /= 10000;
        std::size_t hi = std::size_t{four / 100} * 2;
        std::size_t lo = std::size_t{four % 100} * 2;
        end -= 4;
        end[0] = digitpairs[hi];
        end[1] = digitpairs[hi + 1];
        end[2] = digitpairs[lo];
        end[3] = digitpairs[lo + 1];
    }
    for (; n >= 2; n -= 2) {
        std::size_t i = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        end -= 2;
        end[0] = digitpairs[i];
        end[1] = digitpairs[i + 1];
    }
    if (n == 1)
        *--end = static_cast<char>('0' + v % 10);
    return end;
}

// The decimal digits of v, at the end of buf[20]; returns where they start.
char *digits(std::uint64_t v, char *end)
{
    return lastdigits(v, width(v), end);
}

// Makes room for n more characters, n at most textroom.
void need(text &t, std::size_t n)
{
    if (textroom - t.len < n)
        emit(t);
}

}  // namespace

void emit(text &t)
{
    if (t.to != nullptr) {
        std::fwrite(t.buf, 1, t.len, t.to);
    } else if (t.room > 0) {
        std::size_t n = t.room - 1 - t.kept;
        if (t.len <= n) {
            n = t.len;
        } else {
            // Cut before a character that does not fit whole: back over
            // its continuation bytes to its first byte, and drop that too.
            std::size_t c = n;
            while (c > 0 &&
                   (static_cast<unsigned char>(t.buf[c]) & 0xc0) == 0x80)
                c--;
            n = c;
            t.room = t.kept + n + 1;  // nothing more after the cut
        }
        std::memcpy(t.into + t.kept, t.buf, n);
        t.kept += n;
        t.into[t.kept] = '\0';
    }
    t.len = 0;
}

void str(text &t, const char *s)
{
    chars(t, s, std::strlen(s));
}

void chars(text &t, const char *s, std::size_t n)
{
    while (n > 0) {
        need(t, 1);
        std::size_t part = textroom - t.len < n ? textroom - t.len : n;
        std::memcpy(t.buf + t.len, s, part);
        t.len += part;
        s += part;
        n -= part;
    }
}

void numwide(text &t, long v, std::size_t w, char fill)
{
    std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v)
                              : static_cast<std::uint64_t>(v);
    std::size_t n = width(mag);
    std::size_t used = n + (v < 0 ? 1 : 0);
    std::size_t pad = w > used ? w - used : 0;
    if (pad + n + 1 > textroom) {  // a field wider than the text: by parts
        char tmp[20];
        const char *p = digits(mag, tmp + sizeof tmp);
        for (; fill == ' ' && pad > 0; pad--)
            chr(t, ' ');
        if (v < 0)
            chr(t, '-');
        for (; pad > 0; pad--)
            chr(t, '0');
        while (n-- > 0)
            chr(t, *p++);
        return;
    }
    need(t, pad + n + 1);
    char *o = t.buf + t.len;
    for (; fill == ' ' && pad > 0; pad--)
        *o++ = ' ';
    if (v < 0)
        *o++ = '-';
    for (; pad > 0; pad--)
        *o++ = '0';
    lastdigits(mag, n, o + n);
    t.len = static_cast<std::size_t>(o + n - t.buf);
}

void decimals(text &t, double v, int places)
{
    need(t, 48);
    std::size_t n = fixedn(v, places, t.buf + t.len);
    if (n == 0) {  // huge or not finite: the C library's text
        emit(t);
        std::fprintf(t.to, "%.*f", places, v);
    }
    t.len += n;
}

void fixed(text &t, double v)
{
    need(t, 32);
    std::size_t n = fixed6(v, t.buf + t.len);
    if (n == 0) {  // huge or not finite: the C library's text
        emit(t);
        std::fprintf(t.to, "%f", v);
    }
    t.len += n;
}

std::size_t fixed6(double v, char *buf)
{
    return fixedn(v, 6, buf);
}

std::size_t fixedn(double v, int places, char *buf)
{
    // v is m * 2^e with a whole m below 2^53.
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    int bexp = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (bexp == 0x7ff)
        return 0;  // not finite
    if (bexp != 0)
        m |= std::uint64_t{1} << 52;
    int e = (bexp != 0 ? bexp : 1) - 1075;
    if (e > 10)
        return 0;  // 2^63 or more

    // Whole part w and the fraction's decimals q, rounded half to even on
    // what remains, r against half.  The fraction is below 2^64, and
    // scaled stays below 2^98.
    std::uint64_t scale = tens[static_cast<std::size_t>(places)];
    std::uint64_t w = 0, q = 0;
    if (e >= 0) {
        w = m << e;
    } else if (e > -128) {
        int k = -e;
        u128 frac = m;
        if (k < 64) {
            w = m >> k;
            frac = m & ((std::uint64_t{1} << k) - 1);
        }
        u128 scaled = frac * scale;
        u128 mask = (u128{1} << k) - 1;
        u128 r = scaled & mask, half = u128{1} << (k - 1);
        q = static_cast<std::uint64_t>(scaled >> k);
        // The last place is q's, or with no decimals w's.
        std::uint64_t last = places == 0 ? w : q;
        if (r > half || (r == half && (last & 1) != 0))
            q++;
        if (q == scale) {
            w++;
            q = 0;
        }
    }
    // Else v is below 2^-75 and shows as zero.

    char *p = buf;
    if (bits >> 63 != 0)
        *p++ = '-';
    std::size_t n = width(w);
    p += n;
    lastdigits(w, n, p);
    if (places == 0)
        return static_cast<std::size_t>(p - buf);
    *p++ = '.';
    p += places;
    lastdigits(q, static_cast<std::size_t>(places), p);
    return static_cast<std::size_t>(p - buf);
}

}  // namespace skyfix
