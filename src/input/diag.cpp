// The two ends of a failed run, error and usage, and the diagnostics'
// escapes, which keep text from the command line to one visible line.
#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "bodies.hpp"
#include "defaults.hpp"
#include "input/input.hpp"
#include "text.hpp"
#include "version.hpp"

namespace skyfix {

namespace {

// The format characters, Unicode's general category Cf (Unicode 15.0), as
// ranges of code points: invisible, and some of them (the bidirectional
// controls U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C)
// reorder the text shown around them, so that a diagnostic could show
// other text than it holds.
// clang-format off
constexpr char32_t formatchars[][2] = {
    {0x00ad, 0x00ad}, {0x0600, 0x0605}, {0x061c, 0x061c}, {0x06dd, 0x06dd},
    {0x070f, 0x070f}, {0x0890, 0x0891}, {0x08e2, 0x08e2}, {0x180e, 0x180e},
    {0x200b, 0x200f}, {0x202a, 0x202e}, {0x2060, 0x2064}, {0x2066, 0x206f},
    {0xfeff, 0xfeff}, {0xfff9, 0xfffb}, {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a},
    {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
};
// clang-format on

bool formatchar(char32_t c)
{
    return std::any_of(
        std::begin(formatchars), std::end(formatchars),
        [c](const char32_t(&r)[2]) { return c >= r[0] && c <= r[1]; });
}

// The length of the character at s, at most n bytes, when it is printable
// UTF-8 of two to four bytes; else 0: a byte that is not UTF-8 there (a
// stray or missing continuation byte, an overlong form, a surrogate, past
// U+10FFFF), a C1 control, U+0080 to U+009F, or a format character
// (formatchars).  For each lead byte, the range of the byte after it; the
// bytes after that take 0x80 to 0xbf.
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
    char32_t cp = c & (0x7f >> len);
    for (std::size_t i = 1; i < len; i++) {
        if (i >= 2 && (s[i] < 0x80 || s[i] > 0xbf))
            return 0;
        cp = cp << 6 | (s[i] & 0x3f);
    }
    return formatchar(cp) ? 0 : len;
}

// Text from the command line, at most n bytes of it.  A control byte (below
// 0x20 but the tab, and 0x7f) is written as a C escape: \a \b \e \f \n \r
// \v, or \x and two hex digits; so is each byte from 0x80 on that is not
// part of printable UTF-8 (a C1 control, raw or encoded, or a byte that is
// not UTF-8, or a format character such as a bidirectional control).
// Every other byte, the backslash included, is written as it
// is.  So the text can neither end the line nor reach a terminal as a
// control sequence, and ordinary text, in any script, keeps its bytes.
void escaped(text &l, const char *s, std::size_t n)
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
                chr(l, *s++);
            continue;
        }
        chr(l, '\\');
        if (const char *p = std::strchr(named, c); p != nullptr) {
            chr(l, letter[p - named]);
        } else {
            chr(l, 'x');
            chr(l, "0123456789abcdef"[c >> 4]);
            chr(l, "0123456789abcdef"[c & 15]);
        }
        s++, n--;
    }
}

// The message of fmt with its arguments, the text of %s and %c escaped.
// The conversions are the ones the messages use: %s, %.*s (or %.Ns), %c,
// %d and %ld (with the flags - and 0 and a width), and %%.
void message(text &l, const char *fmt, std::va_list ap)
{
    for (const char *p = fmt; *p != '\0'; p++) {
        if (*p != '%') {
            chr(l, *p);
            continue;
        }
        const char *spec = p++;
        bool left = false;
        char fill = ' ';
        for (;; p++) {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                fill = '0';
            else
                break;
        }
        std::size_t width = 0;
        for (; *p >= '0' && *p <= '9'; p++)
            width = width * 10 + static_cast<std::size_t>(*p - '0');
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
            if (!left) {
                num(l, v, width, fill);
                break;
            }
            // Blanks after the number: as many as it falls short.
            std::size_t n = v < 0 ? 2 : 1;
            for (long q = v; q <= -10 || q >= 10; q /= 10)
                n++;
            num(l, v);
            for (; n < width; n++)
                chr(l, ' ');
            break;
        }
        case '%':
            chr(l, '%');
            break;
        default:  // no message uses another: shown as written
            for (; spec < p && *spec != '\0'; spec++)
                chr(l, *spec);
            if (*p == '\0')
                return;
            chr(l, *p);
        }
    }
}

// Words, the next line of the usage text begun before a word that would
// pass the column width, indented as its lines are; column is where the
// words begin.  The first word follows what went before without a blank,
// so that words may go on from an earlier call's ("," may close them).
// Returns the column where the words end.
std::size_t wrap(text &l, const char *words, std::size_t column,
                 std::size_t width)
{
    constexpr std::size_t hanging = 10;
    for (const char *w = words; *w != '\0';) {
        std::size_t n = std::strcspn(w, " ");
        if (w != words) {
            if (column + 1 + n > width) {
                chr(l, '\n');
                for (column = 0; column < hanging; column++)
                    chr(l, ' ');
            } else {
                chr(l, ' ');
                column++;
            }
        }
        for (std::size_t i = 0; i < n; i++)
            chr(l, w[i]);
        column += n;
        w += n;
        w += std::strspn(w, " ");
    }
    return column;
}

// An angle of the usage text's defaults as it is typed, "42o2'": the
// fields after the degrees that are not zero, each with its mark.
void typed(text &l, const std::int32_t (&v)[3])
{
    num(l, v[0]);
    chr(l, 'o');
    if (v[1] != 0 || v[2] != 0) {
        num(l, v[1]);
        chr(l, '\'');
    }
    if (v[2] != 0) {
        num(l, v[2]);
        chr(l, '"');
    }
}

}  // namespace

// One line on the error stream: the invoked name, then before, the
// message, and after.
static void say(const streams &io, const char *before, const char *after,
                const char *fmt, std::va_list ap)
{
    if (io.err == nullptr)
        return;
    text l{io.err};
    escaped(l, io.prog, static_cast<std::size_t>(-1));
    str(l, before);
    if (io.line != 0) {
        lit(l, "line ");
        num(l, io.line);
        lit(l, ": ");
    }
    message(l, fmt, ap);
    str(l, after);
    emit(l);
}

// The message alone, for the request's row, held in a text's room, when
// the streams take rows.
static void tellrow(const streams &io, const char *fmt, std::va_list ap)
{
    if (io.failed == nullptr)
        return;
    char kept[1024];
    text l{kept, sizeof kept};
    message(l, fmt, ap);
    emit(l);
    io.failed(io, kept, l.kept);
}

int error(const streams &io, const char *fmt, ...)
{
    std::va_list ap;
    va_start(ap, fmt);
    say(io, ": error: ", ".\n", fmt, ap);
    va_end(ap);
    va_start(ap, fmt);
    tellrow(io, fmt, ap);
    va_end(ap);
    return 1;
}

void diag(const streams &io, const char *fmt, ...)
{
    std::va_list ap;
    va_start(ap, fmt);
    say(io, ": ", "\n", fmt, ap);
    va_end(ap);
    // A line of a file that the scanner refuses has its row too (the
    // command line's refusal ends the run with the usage text instead).
    if (io.line != 0) {
        va_start(ap, fmt);
        tellrow(io, fmt, ap);
        va_end(ap);
    }
}

// The temperature of the air by default, as the usage text shows it.
static_assert(deftc == static_cast<long>(deftc), "a whole number of degrees");

int usage(const streams &io)
{
    if (io.line == 0)
        (void)help(io);
    return 1;
}

int showversion(const streams &io)
{
    text t{io.out};
    lit(t, "skyfix ");
    str(t, skyfix::version);
    chr(t, '\n');
    emit(t);
    return stopped;
}

int help(const streams &io)
{
    // The invoked name is command-line text too, escaped as in the
    // diagnostics, so that the usage text keeps its 13 lines.
    text t{io.out};
    lit(t, "Usage: ");
    escaped(t, io.prog, static_cast<std::size_t>(-1));
    // clang-format off
    lit(t, "  -R HhMmSs -D DoM'S\" [-t H:M:S] [-d m/d/y] [-z tz] \\\n"
           "                [-a DoM'S\"] [-o DoM'S\"]\n"
           "      where\n"
           "      R = right ascension (H=hours, M=minutes, S=seconds)\n"
           "      D = declination (D=degrees, M=arcminutes, S=arcseconds)\n"
           "      t = time (H=hours, M=mins, S=seconds; 24-hour clock, default=now)\n"
           "      d = date (month/day/year, must supply all digits of year, default=today)\n"
           "      z = timezone number (count west from Greenwich, default=central)\n"
           "      a = latitude (DoM'S\" [D=degrees, M=mins, S=secs] north, default=");
    typed(t, deflat);
    lit(t, ")\n"
           "      o = longitude (DoM'S\" [D=degrees, M=mins, S=secs] west, default=");
    typed(t, deflon);
    lit(t, ")\n"
           "In all parameters, the (arc)seconds may be omitted, or (arc)minutes and\n"
           "(arc)seconds may be omitted.  Also, the symbol after the last number (hmso'\":)\n"
           "may be omitted.  Use negative latitude for south, negative longitude for east.\n"
           "Catalogue place and refraction: [-e epoch] [-r P[/T]]\n"
           "      e = epoch of R and D (2000 or J2000 for ICRS, or a Julian year such as\n"
           "          1950 or J2025.5; date from ");
    num(t, firstyear);
    lit(t, " to ");
    num(t, lastyear);
    lit(t, "; default=of the date)\n"
           "      r = refraction (P=pressure in hPa, T=temperature in C, default=");
    num(t, static_cast<long>(deftc));
    lit(t, ")\n"
           "A body in place of R and D, and the day's events: [-b name] [-w]\n"
           "      b = ");
    std::size_t column = wrap(t, bodylist.data(), 10, 76);
    wrap(t, ", in any case, or a star or Messier object by name, as skyfix -l lists them",
                  column, 76);
    lit(t, " (date from ");
    num(t, firstyear);
    lit(t, " to ");
    num(t, lastyear);
    lit(t, ")\n"
           "      w = rising, transit and setting on the date (and the sun's twilight)\n"
           "The names that -b takes: [-l]\n"
           "      l = list them, one a line, each with its kind: body, star or messier\n"
           "A zone by name, and help: [-z name] [-h] [--help] [--version]\n"
           "      z = or a zone's name: Europe/Paris, Asia/Kolkata, UTC, or local (TZ,\n"
           "          else the computer's); its offset at the date, with daylight saving\n"
           "      h = this text (--help too); --version shows the version\n"
           "The next events: [-n]\n"
           "      n = the next rising, transit and setting after the moment, within a\n"
           "          year (and the sun's twilight)\n"
           "A table of moments, and the output as data: [-c count -s step] [-f form]\n"
           "      c = count of moments, 1 to ");
    num(t, maxcount);
    lit(t, ", the first at -d and -t, step apart\n"
           "      s = step: a number and its unit, s, m, h or d (10m, 1.5h, 1d)\n"
           "      f = form: text (default), csv (a header, then a row an answer), or\n"
           "          json (an object a line)\n"
           "Requests from a file, one a line, in the options' words: [-i file]\n"
           "      i = each line's options join these, or replace the same ones;\n"
           "          - for standard input\n");
    // clang-format on
    emit(t);
    return stopped;
}

}  // namespace skyfix
