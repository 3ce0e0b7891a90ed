// Requests from a file (-i): its lines read one at a time into a fixed
// buffer, and each line split into words as a shell splits them.
#ifndef SKYFIX_LINES_HPP
#define SKYFIX_LINES_HPP

#include <cstddef>
#include <cstdio>

namespace skyfix {

// The longest line taken, in bytes, its line end not counted; a longer
// one is refused and skipped to its end.
inline constexpr std::size_t linemax = 4096;

// The most words of one line; a line of more is refused.
inline constexpr int wordsmax = 64;

// A file read line by line, and the line last read.  A local variable
// of the caller, who opens and closes the file.
struct linereader {
    // The line is left as it is: only its first size bytes are read.
    // cppcheck-suppress uninitMemberVar
    explicit linereader(std::FILE *from) : in(from) {}
    std::FILE *in;
    long number = 0;         // the number of the line last read, from 1
    std::size_t size = 0;    // its length, its end not counted
    char line[linemax + 3];  // the line, a NUL after it; room for a line
                             // of linemax bytes, CR, LF and the NUL
    std::size_t used = sizeof line;  // the bytes of line that the last
                                     // read and its reader may have set
};

// What nextline found.
enum class linestat {
    ok,       // a line, in line and size
    end,      // no more lines
    toolong,  // a line longer than linemax, skipped to its end
    nul,      // a line that holds a NUL byte
    notutf8,  // a line that is not UTF-8
    failed,   // the file could not be read: errno says why
};

// nextline: the next line of the file.
//   Given:    *lr, as the last call left it (or new)
//   Returned: what was found; lr->number counts the line found, whatever
//             became of it (not for end and failed)
//   Notes:    A line ends at a line feed, or at the end of the file when
//             its last line has none.  A carriage return just before the
//             line feed is part of the line end, so that a file written
//             with CR LF reads alike.  UTF-8 is taken as Unicode's
//             Table 3-7 defines it: no overlong form, no surrogate, up to
//             U+10FFFF.
linestat nextline(linereader *lr);

// lineready: whether nextline can go on without waiting for the file's
// writer: when the stream holds bytes read ahead, or its file has bytes
// to read or has ended (a regular file always).
//   Given:    *lr, as the last call left it
//   Notes:    Where the C library does not show what the stream holds,
//             its file alone is asked, which may say no while lines wait
//             in the stream; a reader that stops at no then stops early,
//             and reads them next time without waiting.
bool lineready(const linereader *lr);

// What splitwords found.
enum class splitstat {
    ok,
    quote,      // a quote not closed by the end of the line
    backslash,  // a backslash at the end of the line, escaping nothing
    toomany,    // more than wordsmax words
};

// splitwords: a line's words, as a POSIX shell splits a command's words,
// without any expansion.
//   Given:    s         a line, NUL-terminated; overwritten
//   Returned: words[]   wordsmax pointers into s, each to one word, its
//                       quotes and escapes removed, NUL-terminated
//             *n        the number of words; 0 for a line of blanks, or
//                       one whose first character after its blanks is #
//             ok, or what keeps the line from its words
//   Notes:
//   1) Blanks (space and tab) outside quotes part the words.
//   2) Outside quotes a backslash takes the character after it as it is.
//      Between single quotes every character stands as it is; between
//      double quotes too, but that a backslash before $, `, " or \ takes
//      that character, and before any other stands as itself.  Quotes
//      may join parts of one word (a'b'"c" is abc), and an empty pair
//      makes an empty word.
//   3) Nothing else is special: $, `, *, ~ and a # after the line's first
//      word are ordinary characters.
splitstat splitwords(char *s, char *words[], int *n);

}  // namespace skyfix

#endif
