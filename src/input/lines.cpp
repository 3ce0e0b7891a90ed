// Requests from a file: the line reader and the shell's word splitting.
#include "input/lines.hpp"

#include <array>
#include <cstdio>
#include <cstring>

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
    // The bytes up to the line feed are gathered while they fit; a line
    // past linemax is read on to its end, its bytes dropped.  A byte at a
    // time: the stream's own buffer holds the file's blocks, and a line
    // is answered as soon as it has come, from a pipe too.
    // Whether the line holds a NUL byte, or a byte past ASCII, is told on
    // the way: a line of ASCII alone needs no look at its UTF-8.
    std::size_t size = 0;
    int c, bytes = 0;
    bool nul = false;
    while ((c = getc_unlocked(lr->in)) != EOF && c != '\n') {
        // One byte past linemax is kept for a carriage return.
        if (size <= linemax)
            lr->line[size] = static_cast<char>(c);
        size++;
        bytes |= c;
        nul = nul || c == 0;
    }
    if (c == EOF && (std::ferror(lr->in) || size == 0))
        return std::ferror(lr->in) ? linestat::failed : linestat::end;
    lr->number++;
    if (size > 0 && size <= linemax + 1 && lr->line[size - 1] == '\r')
        size--;
    if (size > linemax)
        return linestat::toolong;
    lr->line[size] = '\0';
    lr->size = size;
    if (nul)
        return linestat::nul;
    if (bytes >= 0x80 &&
        !utf8(reinterpret_cast<const unsigned char *>(lr->line), size))
        return linestat::notutf8;
    return linestat::ok;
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
            // The plain bytes of a word, most often all of it, in a run.
            while (plain[static_cast<unsigned char>(*in)])
                *out++ = *in++;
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
