// The two ends of a failed run, error and usage, and the diagnostics'
// writer, which keeps text from the command line to one visible line.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "input/input.hpp"
#include "state.hpp"

namespace skyfix {

namespace {

// A diagnostic on its way to its stream: built in place, written when
// full and at the end, so that an ordinary line goes out in one write.
struct line {
    explicit line(std::FILE *to) : f(to) {}
    std::FILE *f;
    std::size_t len = 0;
    char buf[256] = {};
};

void flush(line &l)
{
    std::fwrite(l.buf, 1, l.len, l.f);
    l.len = 0;
}

void put(line &l, char c)
{
    if (l.len == sizeof l.buf)
        flush(l);
    l.buf[l.len++] = c;
}

void putstr(line &l, const char *s)
{
    while (*s != '\0')
        put(l, *s++);
}

// The length of the character at s, at most n bytes, when it is printable
// UTF-8 of two to four bytes; else 0: a byte that is not UTF-8 there (a
// stray or missing continuation byte, an overlong form, a surrogate, past
// U+10FFFF) or a C1 control, U+0080 to U+009F.  For each lead byte, the
// range of the byte after it; the bytes after that take 0x80 to 0xbf.
std::size_t printable8(const unsigned char *s, std::size_t n)
{
    unsigned char c = s[0], lo = 0x80, hi = 0xbf;
    std::size_t len;
    if (c >= 0xc2 && c <= 0xdf) {
        len = 2;
        if (c == 0xc2)
            lo = 0xa0;  // past the C1 controls
    } else if (c >= 0xe0 && c <= 0xef) {
        len = 3;
        if (c == 0xe0)
            lo = 0xa0;  // no overlong form
        if (c == 0xed)
            hi = 0x9f;  // no surrogate
    } else if (c >= 0xf0 && c <= 0xf4) {
        len = 4;
        if (c == 0xf0)
            lo = 0x90;  // no overlong form
        if (c == 0xf4)
            hi = 0x8f;  // up to U+10FFFF
    } else {
        return 0;
    }
    if (n < len || s[1] < lo || s[1] > hi)
        return 0;
    // s[1] is no NUL, so s[2] is there to look at, and so on.
    for (std::size_t i = 2; i < len; i++)
        if (s[i] < 0x80 || s[i] > 0xbf)
            return 0;
    return len;
}

// Text from the command line, at most n bytes of it.  A control byte (below
// 0x20 but the tab, and 0x7f) is written as a C escape: \a \b \e \f \n \r
// \v, or \x and two hex digits; so is each byte from 0x80 on that is not
// part of printable UTF-8 (a C1 control, raw or encoded, or a byte that is
// not UTF-8).  Every other byte, the backslash included, is written as it
// is.  So the text can neither end the line nor reach a terminal as a
// control sequence, and ordinary text, in any script, keeps its bytes.
void escaped(line &l, const char *s, std::size_t n)
{
    constexpr const char *named = "\a\b\033\f\n\r\v";
    constexpr const char *letter = "abefnrv";
    while (n > 0 && *s != '\0') {
        auto c = static_cast<unsigned char>(*s);
        std::size_t len = 1;
        if (c >= 0x80)
            len = printable8(reinterpret_cast<const unsigned char *>(s), n);
        if ((c >= 0x20 && c != 0x7f && len > 0) || c == '\t') {
            for (; len > 0; len--, n--)
                put(l, *s++);
            continue;
        }
        put(l, '\\');
        if (const char *p = std::strchr(named, c); p != nullptr) {
            put(l, letter[p - named]);
        } else {
            put(l, 'x');
            put(l, "0123456789abcdef"[c >> 4]);
            put(l, "0123456789abcdef"[c & 15]);
        }
        s++, n--;
    }
}

// The message of fmt with its arguments, the text of %s and %c escaped.
// The conversions are the ones the messages use: %s, %.*s (or %.Ns), %c,
// %d and %ld (with flags, width and precision, through the C library's own
// conversion), and %%.
void message(line &l, const char *fmt, std::va_list ap)
{
    for (const char *p = fmt; *p != '\0'; p++) {
        if (*p != '%') {
            put(l, *p);
            continue;
        }
        const char *spec = p++;
        while (*p != '\0' && std::strchr("-+ #0123456789", *p) != nullptr)
            p++;
        std::size_t most = static_cast<std::size_t>(-1);
        if (*p == '.' && p[1] == '*') {
            int v = va_arg(ap, int);
            if (v >= 0)
                most = static_cast<std::size_t>(v);
            p += 2;
        } else if (*p == '.') {
            for (most = 0, p++; *p >= '0' && *p <= '9'; p++)
                most = most * 10 + static_cast<std::size_t>(*p - '0');
        }
        // Flags, width and precision, for a number's conversion as %ld.
        auto head = static_cast<std::size_t>(p - spec);
        bool islong = *p == 'l';
        if (islong)
            p++;

        switch (*p) {
        case 's':
            escaped(l, va_arg(ap, const char *), most);
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(ap, int));
            escaped(l, &c, 1);
            break;
        }
        case 'd': {
            long v = islong ? va_arg(ap, long) : va_arg(ap, int);
            char conv[16] = "%ld", num[32];
            if (head + 2 < sizeof conv) {
                std::memcpy(conv, spec, head);
                std::memcpy(conv + head, "ld", 3);
            }
            std::snprintf(num, sizeof num, conv, v);
            putstr(l, num);
            break;
        }
        case '%':
            put(l, '%');
            break;
        default:  // no message uses another: shown as written
            for (; spec < p && *spec != '\0'; spec++)
                put(l, *spec);
            if (*p == '\0')
                return;
            put(l, *p);
        }
    }
}

} // namespace

// One line on the error stream: the invoked name, then before, the
// message, and after.
static void say(const char *before, const char *after, const char *fmt,
                std::va_list ap)
{
    line l{err};
    escaped(l, Prog, static_cast<std::size_t>(-1));
    putstr(l, before);
    message(l, fmt, ap);
    putstr(l, after);
    flush(l);
}

int error(const char *fmt, ...)
{
    std::va_list ap;
    va_start(ap, fmt);
    say(": error: ", ".\n", fmt, ap);
    va_end(ap);
    return 1;
}

void diag(const char *fmt, ...)
{
    std::va_list ap;
    va_start(ap, fmt);
    say(": ", "\n", fmt, ap);
    va_end(ap);
}

int usage()
{
    // The invoked name is command-line text too, escaped as in the
    // diagnostics, so that the usage text keeps its 13 lines.
    line l{out};
    putstr(l, "Usage: ");
    escaped(l, Prog, static_cast<std::size_t>(-1));
    flush(l);
    std::fputs(
        "  -R HhMmSs -D DoM'S\" [-t H:M:S] [-d m/d/y] [-z tz] \\\n"
        "                [-a DoM'S\"] [-o DoM'S\"]\n"
        "      where\n"
        "      R = right ascension (H=hours, M=minutes, S=seconds)\n"
        "      D = declination (D=degrees, M=arcminutes, S=arcseconds)\n"
        "      t = time (H=hours, M=mins, S=seconds; 24-hour clock, default=now)\n"
        "      d = date (month/day/year, must supply all digits of year, default=today)\n"
        "      z = timezone number (count west from Greenwich, default=central)\n"
        "      a = latitude (DoM'S\" [D=degrees, M=mins, S=secs] north, default=42o2')\n"
        "      o = longitude (DoM'S\" [D=degrees, M=mins, S=secs] west, default=88o16')\n"
        "In all parameters, the (arc)seconds may be omitted, or (arc)minutes and\n"
        "(arc)seconds may be omitted.  Also, the symbol after the last number (hmso'\":)\n"
        "may be omitted.  Use negative latitude for south, negative longitude for east.\n"
        "Catalogue place and refraction: [-e epoch] [-r P[/T]]\n"
        "      e = epoch of R and D (2000 or J2000 for ICRS, or a Julian year such as\n"
        "          1950 or J2025.5; date from 1000 to 3000; default=of the date)\n"
        "      r = refraction (P=pressure in hPa, T=temperature in C, default=10)\n"
        "A body in place of R and D, and the day's events: [-b name] [-w]\n"
        "      b = sun, moon, mercury, venus, mars, jupiter, saturn, uranus or\n"
        "          neptune, in any case (date from 1000 to 3000)\n"
        "      w = rising, transit and setting on the date (and the sun's twilight)\n",
        out);
    return 1;
}

} // namespace skyfix
