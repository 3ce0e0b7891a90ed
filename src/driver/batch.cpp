// Requests from a file (-i): each line with the command line's options,
// answered in turn as it is read.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "astro/recall.hpp"
#include "driver/report.hpp"
#include "driver/rows.hpp"
#include "driver/run.hpp"
#include "driver/spread.hpp"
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

// The request of the command line's options that lines leave to it, read
// once for all the lines that give the same of its options: which they
// give (a bit for each of shared's options), the request as initopts
// read those it keeps, their letters as seen, and the text of its -d
// when that warns of its year, which each line then says again.
struct kept {
    bool made = false;
    std::uint32_t replaced = 0;
    request r;
    bool seen[256] = {};
    const char *warns = nullptr;
};

// The most options that a line's scan keeps: each letter at most once,
// and the first one repeated, at which the reading stops.  The table of
// the options has fewer letters than this.
constexpr int linemaxopts = 32;

// A line's options as the scanner found them, up to the first repeated
// one, and which letters it gives.
struct lineopts {
    int n = 0;
    int letter[linemaxopts];
    const char *arg[linemaxopts];
    bool given[256] = {};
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

// The command line's options that a line keeps, read into the request
// as initopts reads them, unless they were read so for the last line
// that gave the same of them.  They were read alone before, so nothing
// here fails or says anything; the warning of -d's year is said by each
// line (answer1).
static void keep(const shared &cmd, const request &base, form f,
                 const lineopts &line, kept *k)
{
    std::uint32_t replaced = 0;
    for (int i = 0; i < cmd.n; i++)
        if (line.given[static_cast<unsigned char>(cmd.letter[i])])
            replaced |= std::uint32_t{1} << i;
    if (k->made && k->replaced == replaced)
        return;
    const streams quiet{nullptr, nullptr, ""};
    k->made = true;
    k->replaced = replaced;
    k->r = base;
    k->r.format = f;
    std::fill(std::begin(k->seen), std::end(k->seen), false);
    k->warns = nullptr;
    for (int i = 0; i < cmd.n; i++) {
        if ((replaced & std::uint32_t{1} << i) != 0)
            continue;
        (void)readopt(cmd.letter[i], cmd.arg[i], quiet, &k->r, k->seen);
        if (cmd.letter[i] == 'd' && k->r.yr < 1000)
            k->warns = cmd.arg[i];
    }
}

// One line's request: its words scanned for its options, which then join
// the command line's others (keep) and are read after them, as initopts
// would read the words of both as one command line; then computed and
// written.  A JSON row (l, the layout of the line's streams) holds the
// day's, the next events' and the Moon's fields of the line's own
// request; held and head are kept from line to line.  Returns 0, or 1
// after the line's diagnostic.
static int answer1(const shared &cmd, const request &base, std::time_t now,
                   const streams &lio, layout *l, char **line, int nline,
                   kept *k, recall *held, opening *head)
{
    lineopts o;
    bool repeated = false;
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
        // The reading stops at the first option repeated.
        if (!repeated && o.n < linemaxopts) {
            o.letter[o.n] = c;
            o.arg[o.n++] = arg;
            repeated = o.given[c];
        }
        o.given[c] = true;
    }

    keep(cmd, base, l->f, o, k);
    request r = k->r;
    bool seen[256];
    std::copy(std::begin(k->seen), std::end(k->seen), seen);
    int status = 0;
    if (k->warns != nullptr)
        status = setdate(k->warns, lio, &r);
    for (int i = 0; i < o.n && status == 0; i++)
        status = readopt(o.letter[i], o.arg[i], lio, &r, seen);
    if (status == 0)
        status = closeopts(seen, lio);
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
    if (r.format == form::json) {
        layout own = layoutof(r);
        l->day = own.day;
        l->twilight = own.twilight;
        l->next = own.next;
        l->nexttwilight = own.nexttwilight;
        l->moon = own.moon;
    }
    return moments(lio, r, held, head);
}

// What the lines of a file share: the command line's options, and what
// one line keeps for the next.
struct linework {
    const shared &cmd;
    const request &base;
    std::time_t now;
    const layout &rows;
    kept cache;
    recall held;
    opening head;
};

// One line of the file, as nextline found it, answered on io: nothing
// for a blank line or a comment, else its request's answer or its
// diagnostic.  Returns 0, or 1 when the line failed.
static int answerline(linework *w, const streams &io, linestat ls, long number,
                      char *text)
{
    // The line's streams: its diagnostics name it, and as data it has its
    // row, answered or failed.
    layout l = w->rows;
    l.lineno = number;
    streams lio = l.f == form::text ? io : tablerows(io, l);
    lio.line = number;
    char *words[wordsmax + 1];
    int n = 0;
    if (ls == linestat::toolong)
        return error(lio, "longer than %d bytes", static_cast<int>(linemax));
    if (ls == linestat::nul)
        return error(lio, "a NUL byte");
    if (ls == linestat::notutf8)
        return error(lio, "not UTF-8");
    if (splitstat s = splitwords(text, words + 1, &n); s != splitstat::ok)
        return error(lio, "%s", unsplit(s));
    if (n == 0)
        return 0;
    words[0] = const_cast<char *>(io.prog);
    words[n + 1] = nullptr;
    return answer1(w->cmd, w->base, w->now, lio, &l, words, n + 1, &w->cache,
                   &w->held, &w->head);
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

    // The frame of one moment serves every star of it, and so does the
    // opening text of their answers.
    linework w{cmd, base, now, rows, {}, {}, {}};
    linereader lr(in);
    linesend end = answerlines(&lr, io, file, answerline, &w);
    if (!stdinput)
        std::fclose(in);
    if (end == linesend::ended)
        return 1;
    if (std::fflush(io.out) != 0 || std::ferror(io.out))
        return error(io, "cannot write the report: %s", std::strerror(errno));
    return end == linesend::failed ? 1 : 0;
}

}  // namespace skyfix
