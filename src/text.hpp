// The one writer of skyfix's output, the report and the diagnostics alike:
// text built in place and written with one fwrite.
//
// One run of skyfix is mostly process start-up and the report's writes.
// The C library's fprintf interprets its format at every call and pays
// for locking, wide characters and a general conversion engine on each;
// the report's fields are few and plain (fixed words, whole numbers in a
// width, one fixed-point number), and built here they cost a small part
// of that.  Each function writes exactly the characters of the printf
// conversion named beside it.
#ifndef SKYFIX_TEXT_HPP
#define SKYFIX_TEXT_HPP

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace skyfix {

// The two digits of each number from 0 to 99, "00" to "99", for the
// writers that take a number's digits two at a time.
constexpr std::array<char, 200> twodigits()
{
    std::array<char, 200> p{};
    for (std::size_t i = 0; i < 100; i++) {
        p[2 * i] = static_cast<char>('0' + i / 10);
        p[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}
inline constexpr auto digitpairs = twodigits();

// Room for the whole report, at most some 310 characters; a longer text is
// written out in pieces as it grows.
inline constexpr std::size_t textroom = 384;

// Text on its way to a stream, or kept in memory.  A local variable:
// starts empty.
struct text {
    // The buffer is left as it is: only its first len bytes are read.
    // cppcheck-suppress uninitMemberVar
    explicit text(std::FILE *stream) : to(stream) {}
    // Kept in memory: into[0 .. kept) and a NUL after it; what passes
    // size - 1 bytes is cut at the last whole UTF-8 character before.
    // cppcheck-suppress uninitMemberVar
    text(char *buffer, std::size_t size) : to(nullptr), into(buffer), room(size)
    {
        buffer[0] = '\0';
    }
    std::FILE *to;
    char *into = nullptr;
    std::size_t room = 0, kept = 0;
    std::size_t len = 0;
    char buf[textroom];
};

// emit: writes the text to its stream, or keeps it, and empties it.
void emit(text &t);

// str: a string, as %s.
void str(text &t, const char *s);

// chars: the n characters at s, as %.*s writes a string of n or more.
void chars(text &t, const char *s, std::size_t n);

// lit: the characters of a string literal.  Its length is known when
// compiled, so this is a few moves (for one longer than the text, str's
// pieces).
template <std::size_t n>
inline void lit(text &t, const char (&s)[n])
{
    if constexpr (n - 1 > textroom) {
        str(t, s);
    } else {
        if (textroom - t.len < n - 1)
            emit(t);
        std::memcpy(t.buf + t.len, s, n - 1);
        t.len += n - 1;
    }
}

// chr: one character, as %c.
inline void chr(text &t, char c)
{
    if (t.len == textroom)
        emit(t);
    t.buf[t.len++] = c;
}

// reserve: where the next n characters go, n at most textroom, the text
// written out first when they would not fit; the caller writes them there
// and hands the end of what it wrote to advance.
inline char *reserve(text &t, std::size_t n)
{
    if (textroom - t.len < n)
        emit(t);
    return t.buf + t.len;
}

// advance: the characters written from reserve up to end taken into the
// text.
inline void advance(text &t, const char *end)
{
    t.len = static_cast<std::size_t>(end - t.buf);
}

// numwide: num for any number and width.
void numwide(text &t, long v, std::size_t w, char fill);

// num: a whole number as %ld; with a width w as %wld (blanks in front);
// with fill '0' as %0wld (zeros after the sign).
inline void num(text &t, long v, std::size_t w = 0, char fill = ' ')
{
    // Most of the report's numbers are minutes and seconds: two places.
    if (v < 0 || v >= 100 || w > 2 || textroom - t.len < 2) {
        numwide(t, v, w, fill);
        return;
    }
    char *o = t.buf + t.len;
    if (v >= 10)
        *o++ = static_cast<char>('0' + v / 10);
    else if (w == 2)
        *o++ = fill;
    *o++ = static_cast<char>('0' + v % 10);
    t.len = static_cast<std::size_t>(o - t.buf);
}

// fixed: a double as %f, six decimals.
void fixed(text &t, double v);

// decimals: a double as %.Nf, places decimals, 0 to 10.
void decimals(text &t, double v, int places);

// fixedn: writes v as "%.*f" does with places decimals, 0 to 10, rounded
// half to even from its exact binary value.
//   Given:    buf with room for 48 characters
//   Returned: the length written, or 0 when v is too large or not finite
//             for this path (decimals falls back on the C library then)
std::size_t fixedn(double v, int places, char *buf);

// fixed6: writes v as "%f" does, rounded to six decimals, half to even,
// from its exact binary value.
//   Given:    buf with room for 32 characters
//   Returned: the length written, or 0 when v is too large or not finite
//             for this path (fixed falls back on the C library then)
std::size_t fixed6(double v, char *buf);

}  // namespace skyfix

#endif
