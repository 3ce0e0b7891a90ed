// Requests from a file (-i): each line with the command line's options,
// answered in turn as it is read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "astro/recall.hpp"
#include "driver/report.hpp"
#include "driver/rows.hpp"
#include "driver/run.hpp"
#include "input/input.hpp"
#include "input/lines.hpp"

namespace skyfix {

namespace {

// The most options of a command line that the lines share: each option
// at most once, as initopts took them.
constexpr int sharedmax = 32;

// The command line's options but -i, each with its argument (nullptr for
// a flag), in the order given.
struct shared {
    int n = 0;
    char letter[sharedmax];
    const char *arg[sharedmax];
};

// Why a line has no words, as its diagnostic says.
const char *unsplit(splitstat s)
{
    switch (s) {
    case splitstat::quote:
        return "a quote is not closed";
    case splitstat::backslash:
        return "a backslash ends the line";
    default:
        return "more than 64 words";
    }
}

}  // namespace

// The words of one request: the invoked name, the command line's
// options that the line does not give, then the line's words.
static int requestwords(const shared &cmd, const bool *given, char *const *line,
                        int nline, char (*letters)[3], char **words)
{
    int n = 0;
    words[n++] = line[0];
    for (int i = 0; i < cmd.n; i++) {
        auto c = static_cast<unsigned char>(cmd.letter[i]);
        if (given[c])
            continue;
        letters[i][0] = '-';
        letters[i][1] = cmd.letter[i];
        letters[i][2] = '\0';
        words[n++] = letters[i];
        if (cmd.arg[i] != nullptr)
            words[n++] = const_cast<char *>(cmd.arg[i]);
    }
    for (int i = 1; i < nline; i++)
        words[n++] = line[i];
    words[n] = nullptr;
    return n;
}

// One line's request: its words scanned for the options it gives, then
// read with the command line's as one command line, computed and
// written.  Returns 0, or 1 after the line's diagnostic.
static int answer1(const shared &cmd, const request &base, std::time_t now,
                   const streams &lio, char **line, int nline, recall *held)
{
    bool given[256] = {};
    int ind = 1, pos = 0, c;
    const char *arg = nullptr;
    while ((c = scanopt(nline, line, lio, &ind, &pos, &arg)) != -1) {
        if (c == '?')
            return 1;
        // What ends a run, opens another file or sets the form of the
        // whole output belongs to the command line.
        if (c == 'h' || c == versionword || c == 'i' || c == 'f')
            return error(lio, "%s is taken on the command line only",
                         c == 'i'           ? "option -i"
                         : c == 'f'         ? "option -f"
                         : c == versionword ? "--version"
                                            : "-h or --help");
        given[c] = true;
    }

    char letters[sharedmax][3];
    char *words[1 + 2 * sharedmax + wordsmax + 1];
    int n = requestwords(cmd, given, line, nline, letters, words);
    request r = base;
    int status = initopts(n, words, lio, &r);
    if (status != 0)
        return status;
    if (r.list) {
        listnames(lio);
        return 0;
    }
    status = setnow(now, lio, &r);
    if (status == 0)
        status = setoffset(lio, &r);
    if (status != 0)
        return status;
    // A JSON row holds the day's, the next events' and the Moon's fields
    // of the line's own request.
    if (r.format == form::json && lio.rows != nullptr) {
        auto *l = const_cast<layout *>(static_cast<const layout *>(lio.rows));
        layout own = layoutof(r);
        l->day = own.day;
        l->twilight = own.twilight;
        l->next = own.next;
        l->nexttwilight = own.nexttwilight;
        l->moon = own.moon;
    }
    return moments(lio, r, held);
}

int batch(int argc, char **argv, const streams &io, const request &base,
          std::time_t now, const request &given)
{
    const char *file = given.input;
    // The command line's options, as initopts took them: the scanner
    // finds no fault there now.
    shared cmd;
    int ind = 1, pos = 0, c;
    const char *arg = nullptr;
    while ((c = scanopt(argc, argv, io, &ind, &pos, &arg)) != -1 &&
           cmd.n < sharedmax) {
        if (c == 'i')
            continue;
        cmd.letter[cmd.n] = static_cast<char>(c);
        cmd.arg[cmd.n++] =
            std::strchr(optletters, c) != nullptr ? arg : nullptr;
    }

    bool stdinput = std::strcmp(file, "-") == 0;
    std::FILE *in = stdinput ? stdin : std::fopen(file, "r");
    if (in == nullptr)
        return error(io, "cannot read -i option %s: %s", file,
                     std::strerror(errno));

    // Rows of data hold each request's line.  CSV gives every row the
    // same columns, and any line may ask for its day: all of them, under
    // one header.
    layout rows;
    rows.f = given.format;
    rows.line = true;
    bool csv = rows.f == form::csv;
    rows.day = rows.twilight = rows.next = rows.nexttwilight = rows.moon = csv;
    header(io, rows);

    // The frame of one moment serves every star of it.
    recall held;
    linereader lr(in);
    bool failed = false;
    int status = 0;
    for (;;) {
        linestat ls = nextline(&lr);
        if (ls == linestat::end)
            break;
        if (ls == linestat::failed) {
            status = error(io, "cannot read -i option %s: %s", file,
                           std::strerror(errno));
            break;
        }
        // The line's streams: its diagnostics name it, and as data it has
        // its row, answered or failed.
        layout l = rows;
        l.lineno = lr.number;
        streams lio = rows.f == form::text ? io : tablerows(io, l);
        lio.line = lr.number;
        int bad = 0;
        char *words[wordsmax + 1];
        int n = 0;
        if (ls == linestat::toolong) {
            bad = error(lio, "longer than %d bytes", static_cast<int>(linemax));
        } else if (ls == linestat::nul) {
            bad = error(lio, "a NUL byte");
        } else if (ls == linestat::notutf8) {
            bad = error(lio, "not UTF-8");
        } else if (splitstat s = splitwords(lr.line, words + 1, &n);
                   s != splitstat::ok) {
            bad = error(lio, "%s", unsplit(s));
        } else if (n > 0) {
            words[0] = const_cast<char *>(io.prog);
            words[n + 1] = nullptr;
            bad = answer1(cmd, base, now, lio, words, n + 1, &held);
        }
        failed = failed || bad != 0;
        // A report that cannot be written ends the run.
        if (std::ferror(io.out)) {
            status =
                error(io, "cannot write the report: %s", std::strerror(errno));
            break;
        }
    }
    if (!stdinput)
        std::fclose(in);
    if (status != 0)
        return status;
    if (std::fflush(io.out) != 0 || std::ferror(io.out))
        return error(io, "cannot write the report: %s", std::strerror(errno));
    return failed ? 1 : 0;
}

}  // namespace skyfix
