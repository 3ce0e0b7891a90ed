// Requests from a file: the line reader and the shell's word splitting.
#include "input/lines.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <poll.h>

namespace skyfix {

// Whether the n bytes at s are UTF-8: for each lead byte, the range of the
// byte after it (Unicode's Table 3-7); the bytes after that take 0x80 to
// 0xbf.
static bool utf8(const unsigned char *s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            i++;
            continue;
        }
        unsigned char lo = 0x80, hi = 0xbf;
        std::size_t len;
        if (c >= 0xc2 && c <= 0xdf) {
            len = 2;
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
            return false;
        }
        if (n - i < len || s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (std::size_t k = 2; k < len; k++)
            if (s[i + k] < 0x80 || s[i + k] > 0xbf)
                return false;
        i += len;
    }
    return true;
}

linestat nextline(linereader *lr)
{
    // fgets takes the bytes up to the line feed, with it, while they fit:
    // a line of linemax bytes, a carriage return and the line feed fit
    // whole.  It answers a line as soon as it has come, from a pipe too,
    // and its memchr and memcpy over the stream's buffer cost a small part
    // of a call for each byte.  It does not say how many bytes it read,
    // and a NUL among them hides those after it from strlen: so the bytes
    // that the last line left are made nonzero again before, and the NUL
    // that fgets writes after what it read is then the last of the line.
    char *b = lr->line;
    constexpr std::size_t room = sizeof lr->line;
    std::memset(b, '\n', lr->used);
    lr->used = room;
    if (std::fgets(b, static_cast<int>(room), lr->in) == nullptr)
        return std::ferror(lr->in) ? linestat::failed : linestat::end;
    std::size_t len = std::strlen(b), count = len;
    if (len == 0 || b[len - 1] != '\n') {
        // A NUL read, or no line feed: the last NUL is the one written.
        count = room - 1;
        while (b[count] != '\0')
            count--;
    }
    lr->used = count + 1;
    std::size_t size = count;
    if (b[count - 1] == '\n') {
        size--;
    } else if (count == room - 1) {
        // No line feed in all that fits: a line too long, read on to its
        // end, its bytes dropped.
        int c;
        while ((c = std::getc(lr->in)) != EOF && c != '\n')
            size++;
        if (c == EOF && std::ferror(lr->in))
            return linestat::failed;
    } else if (std::ferror(lr->in)) {
        return linestat::failed;  // else the last line, without line feed
    }
    lr->number++;
    if (size > 0 && size <= linemax + 1 && b[size - 1] == '\r')
        size--;
    if (size > linemax)
        return linestat::toolong;
    b[size] = '\0';
    lr->size = size;
    // A NUL before the line's end; else whether the line holds a byte
    // past ASCII, which a line of ASCII alone needs no look at its UTF-8
    // for.
    if (len < size)
        return linestat::nul;
    // Eight bytes at a time, then those left.
    std::uint64_t bytes = 0;
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        bytes |= w;
    }
    for (; i < size; i++)
        bytes |= static_cast<unsigned char>(b[i]);
    if ((bytes & 0x8080808080808080u) != 0 &&
        !utf8(reinterpret_cast<const unsigned char *>(b), size))
        return linestat::notutf8;
    return linestat::ok;
}

bool lineready(const linereader *lr)
{
#ifdef __GLIBC__
    // glibc's stream shows its buffer: bytes read ahead and not taken.
    if (lr->in->_IO_read_ptr < lr->in->_IO_read_end)
        return true;
#endif
    pollfd p{fileno(lr->in), POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

static bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The bytes that a word takes as they are, outside quotes: all but the
// blanks, the NUL, the quotes and the backslash.
constexpr std::array<bool, 256> plainbytes()
{
    std::array<bool, 256> p{};
    for (std::size_t c = 1; c < p.size(); c++)
        p[c] = c != ' ' && c != '\t' && c != '\'' && c != '"' && c != '\\';
    return p;
}
constexpr auto plain = plainbytes();

splitstat splitwords(char *s, char *words[], int *n)
{
    *n = 0;
    const char *in = s;
    while (blank(*in))
        in++;
    if (*in == '#')
        return splitstat::ok;

    // The words are written over the line as they are read: a word never
    // takes more bytes than its text, and the NUL after it goes where the
    // blank or the end that closed it was.
    char *out = s;
    while (*in != '\0') {
        if (blank(*in)) {
            in++;
            continue;
        }
        if (*n == wordsmax)
            return splitstat::toomany;
        words[(*n)++] = out;
        while (*in != '\0' && !blank(*in)) {
            // The plain bytes of a word, most often all of it, in a run;
            // they stand where they are until a quote or a backslash has
            // been taken out before them.
            if (out == in) {
                while (plain[static_cast<unsigned char>(*in)])
                    in++;
                out = s + (in - s);
            } else {
                while (plain[static_cast<unsigned char>(*in)])
                    *out++ = *in++;
            }
            if (*in == '\0' || blank(*in))
                break;
            char c = *in++;
            if (c == '\\') {
                if (*in == '\0')
                    return splitstat::backslash;
                *out++ = *in++;
            } else if (c == '\'') {
                while (*in != '\'') {
                    if (*in == '\0')
                        return splitstat::quote;
                    *out++ = *in++;
                }
                in++;
            } else if (c == '"') {
                while (*in != '"') {
                    if (*in == '\0')
                        return splitstat::quote;
                    if (*in == '\\' && in[1] != '\0' &&
                        std::strchr("$`\"\\", in[1]) != nullptr)
                        in++;
                    *out++ = *in++;
                }
                in++;
            } else {
                *out++ = c;
            }
        }
        // The blank that ended the word is passed before the NUL takes
        // the place of the word's last byte or the blank.
        if (*in != '\0')
            in++;
        *out++ = '\0';
    }
    return splitstat::ok;
}

}  // namespace skyfix
