// The lines of a file answered in their order: one at a time, or, for a
// long file, by helper processes, one a core.
#include "driver/spread.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skyfix {

namespace {

// A job: consecutive lines handed to one helper, at most joblines of
// them and jobbytes of text.
constexpr int joblines = 512;

constexpr std::size_t jobbytes = 16384;

// A job as it goes down its helper's pipe: its head, then for each line
// its status (a byte), its length (4 bytes), its text and a NUL.
struct jobhead {
    long first = 0;          // the number of its first line
    int n = 0;               // its lines
    std::uint32_t size = 0;  // the bytes after the head
};
constexpr std::size_t linehead = 1 + sizeof(std::uint32_t);
constexpr std::size_t jobroom = jobbytes + joblines * (linehead + 1);
static_assert(linemax + linehead + 1 <= jobroom, "a job holds any line");

struct job {
    jobhead h;
    char rec[jobroom];
};

// The most helpers.  A helper's pipe of jobs holds a whole job besides
// the one it answers, so that handing one out never waits on a helper
// that waits in turn for others.
constexpr int helpersmax = 8;
constexpr int pipewant = 65536;
static_assert(sizeof(jobhead) + jobroom <= pipewant, "a pipe holds a job");

// A helper's answers to a job are gathered while it waits for its turn
// to write them: runs of bytes, each of one stream, in the order the
// answers wrote them.  A run's head is its stream ('o' the output, 'e'
// the diagnostics) and its length (4 bytes).
constexpr std::size_t runhead = 1 + sizeof(std::uint32_t);
constexpr std::size_t norun = static_cast<std::size_t>(-1);

// A helper's exit statuses, besides 0 (every line answered) and 1 (one
// failed): the output could not be written (and that was said), and the
// turn never came (another helper ended first; nothing said).
constexpr int unwritten = 2;
constexpr int turnlost = 3;

// A helper: its pipes, its turn, and the answers of the job in hand.
struct helper {
    const streams *io = nullptr;                // the run's own streams
    const struct sigaction *pipesig = nullptr;  // its way with SIGPIPE
    int jobs = -1;                              // where its jobs come
    int turnin = -1;                            // where its turn comes, a byte
    int turnout = -1;          // where it hands the turn on (a socket)
    bool turn = false;         // its turn to write has come
    int status = 0;            // while 0 or 1, the helper goes on
    std::size_t used = 0;      // bytes in buf
    std::size_t last = norun;  // where the last run's head is
    // Left as it is: only its first used bytes are read.
    // cppcheck-suppress uninitMemberVar
    char buf[524288];
};

// One of a helper's two streams: the helper, and its runs' stream.
struct tap {
    helper *h;
    char tag;
};

// Reads n bytes; false at the end of the pipe first, or on a failure.
bool readall(int fd, void *to, std::size_t n)
{
    auto *p = static_cast<char *>(to);
    while (n > 0) {
        ssize_t k = read(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Writes n bytes; false on a failure, with errno.
bool writeall(int fd, const void *from, std::size_t n)
{
    const auto *p = static_cast<const char *>(from);
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

bool going(const helper &h)
{
    return h.status == 0 || h.status == 1;
}

// Waits for the helper's turn to write, once a job; false when it cannot
// come, which ends the helper.
bool await(helper *h)
{
    char token;
    if (!h->turn && !readall(h->turnin, &token, 1))
        h->status = turnlost;
    h->turn = going(*h);
    return h->turn;
}

// The runs gathered so far written to their streams, once the helper's
// turn has come.  A failed write of the output is said there and then,
// as a run without helpers says it, and ends the helper.
void flush(helper *h)
{
    if (h->used == 0 || !going(*h) || !await(h))
        return;
    for (std::size_t at = 0; at < h->used;) {
        std::uint32_t len;
        std::memcpy(&len, h->buf + at + 1, sizeof len);
        std::FILE *to = h->buf[at] == 'e' ? h->io->err : h->io->out;
        if (!writeall(fileno(to), h->buf + at + runhead, len) &&
            to == h->io->out) {
            (void)error(*h->io, "cannot write the report: %s",
                        std::strerror(errno));
            std::fflush(h->io->err);
            h->status = unwritten;
            break;
        }
        at += runhead + len;
    }
    h->used = 0;
    h->last = norun;
}

// The bytes of one stream, after those before them: the last run grows
// while it is of the same stream.
void put(helper *h, char tag, const char *p, std::size_t n)
{
    while (n > 0 && going(*h)) {
        if (h->used + runhead >= sizeof h->buf)
            flush(h);
        if (h->last == norun || h->buf[h->last] != tag) {
            h->last = h->used;
            h->buf[h->used] = tag;
            std::uint32_t none = 0;
            std::memcpy(h->buf + h->used + 1, &none, sizeof none);
            h->used += runhead;
        }
        std::size_t k = std::min(n, sizeof h->buf - h->used);
        std::memcpy(h->buf + h->used, p, k);
        h->used += k;
        std::uint32_t len;
        std::memcpy(&len, h->buf + h->last + 1, sizeof len);
        len += static_cast<std::uint32_t>(k);
        std::memcpy(h->buf + h->last + 1, &len, sizeof len);
        p += k;
        n -= k;
    }
}

ssize_t tapwrite(void *t, const char *p, std::size_t n)
{
    auto *to = static_cast<tap *>(t);
    put(to->h, to->tag, p, n);
    return going(*to->h) ? static_cast<ssize_t>(n) : -1;
}

// The lines of a job answered on io, in order; true when one failed.
bool answerjob(job *j, const streams &io, lineanswer answer, linework *w)
{
    bool failed = false;
    std::size_t at = 0;
    for (int i = 0; i < j->h.n; i++) {
        auto ls = static_cast<linestat>(j->rec[at]);
        std::uint32_t size;
        std::memcpy(&size, j->rec + at + 1, sizeof size);
        char *text = j->rec + at + linehead;
        at += linehead + size + 1;
        failed = answer(w, io, ls, j->h.first + i, text) != 0 || failed;
    }
    return failed;
}

// A helper's life: each job that comes answered into streams of its own,
// whose bytes wait in the helper for its turn; then written on the run's
// streams, and the turn handed on.  Ends when the jobs end, with the
// helper's exit status.
[[noreturn]] void helping(helper *h, lineanswer answer, linework *w)
{
    // Its output closed is to a helper what it is to the run.
    sigaction(SIGPIPE, h->pipesig, nullptr);
    tap out{h, 'o'}, err{h, 'e'};
    cookie_io_functions_t fns{nullptr, tapwrite, nullptr, nullptr};
    std::FILE *hout = fopencookie(&out, "w", fns);
    std::FILE *herr = fopencookie(&err, "w", fns);
    if (hout == nullptr || herr == nullptr) {
        (void)error(*h->io, "cannot start a helper process: %s",
                    std::strerror(errno));
        _exit(unwritten);
    }
    // Unbuffered, so that the runs keep the order of the writes across
    // both streams.
    std::setvbuf(hout, nullptr, _IONBF, 0);
    std::setvbuf(herr, nullptr, _IONBF, 0);
    streams hio = *h->io;
    hio.out = hout;
    hio.err = herr;

    job j;
    while (going(*h) && readall(h->jobs, &j.h, sizeof j.h) &&
           j.h.size <= sizeof j.rec && readall(h->jobs, j.rec, j.h.size)) {
        if (answerjob(&j, hio, answer, w) && h->status == 0)
            h->status = 1;
        // The turn is taken and handed on for every job, one that writes
        // nothing too.  The next helper may have ended, its jobs done:
        // its turn is then nobody's, and no fault.
        flush(h);
        char token = 't';
        if (await(h))
            (void)send(h->turnout, &token, 1, MSG_NOSIGNAL);
        h->turn = false;
    }
    _exit(h->status);
}

// How many helpers the run may have: none when a terminal reads the
// answers or types the lines, where a pipe's room cannot be known, or on
// one core; else about one for each core the run may use, up to
// helpersmax.
int helpersfor(const streams &io, const linereader &lr)
{
#ifdef F_GETPIPE_SZ
    int out = fileno(io.out);
    int in = fileno(lr.in);
    if (out < 0 || in < 0 || fileno(io.err) < 0 || isatty(out) != 0 ||
        isatty(in) != 0)
        return 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    // This process reads the file and hands out the jobs: it keeps a core
    // of its own when there are more than two.
    int cores = CPU_COUNT(&set);
    if (cores < 2)
        return 0;
    return std::min(cores > 2 ? cores - 1 : cores, helpersmax);
#else
    (void)io;
    (void)lr;
    return 0;
#endif
}

// The helpers' pipes, as this process holds them: each helper's jobs
// (read, write), and its turn (a pair of sockets: read by it, written by
// the one before); and the helpers started.
struct pipes {
    int n = 0;
    int jobs[helpersmax][2];
    int turn[helpersmax][2];
    int started = 0;
    pid_t pid[helpersmax];
};

void closeall(pipes *ps)
{
    for (int k = 0; k < ps->n; k++)
        for (int e = 0; e < 2; e++) {
            if (ps->jobs[k][e] >= 0)
                close(ps->jobs[k][e]);
            if (ps->turn[k][e] >= 0)
                close(ps->turn[k][e]);
            ps->jobs[k][e] = ps->turn[k][e] = -1;
        }
}

// Waits for every helper started; returns the worst of their statuses,
// or -1 - the signal that ended one.
int waitall(const pipes &ps)
{
    int worst = 0;
    for (int k = 0; k < ps.started; k++) {
        int st;
        while (waitpid(ps.pid[k], &st, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(st))
            worst = -1 - WTERMSIG(st);
        else if (worst >= 0 && WIFEXITED(st))
            worst = std::max(worst, WEXITSTATUS(st));
    }
    return worst;
}

// The pipes of n helpers in a ring, the first one's turn in its socket;
// false when they cannot all be made.
bool makepipes(pipes *ps, int n)
{
    ps->n = n;
    for (int k = 0; k < n; k++)
        ps->jobs[k][0] = ps->jobs[k][1] = ps->turn[k][0] = ps->turn[k][1] = -1;
    bool made = true;
    for (int k = 0; k < n && made; k++) {
        made = pipe(ps->jobs[k]) == 0 &&
               socketpair(AF_UNIX, SOCK_STREAM, 0, ps->turn[k]) == 0;
#ifdef F_GETPIPE_SZ
        if (made) {
            (void)fcntl(ps->jobs[k][1], F_SETPIPE_SZ, pipewant);
            made = fcntl(ps->jobs[k][1], F_GETPIPE_SZ) >= pipewant;
        }
#endif
    }
    char token = 't';
    if (!made || send(ps->turn[0][1], &token, 1, MSG_NOSIGNAL) != 1) {
        closeall(ps);
        return false;
    }
    return true;
}

// The next helper started; false when it cannot be.  The helper keeps
// its own ends of the pipes alone, and this process lets go of them but
// its end of the helper's jobs, so that a helper's jobs and turn end when
// their one writer ends.  The turn of a helper not started is held here,
// for nobody.
bool spawn(pipes *ps, const streams &io, const struct sigaction &pipesig,
           lineanswer answer, linework *w)
{
    int k = ps->started;
    int after = (k + 1) % ps->n;
    // What the streams hold goes out once, not again by a helper.
    std::fflush(io.out);
    std::fflush(io.err);
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Its room for answers is touched only as far as they go.
        helper h;
        h.io = &io;
        h.pipesig = &pipesig;
        h.jobs = ps->jobs[k][0];
        h.turnin = ps->turn[k][0];
        h.turnout = ps->turn[after][1];
        ps->jobs[k][0] = ps->turn[k][0] = ps->turn[after][1] = -1;
        closeall(ps);
        helping(&h, answer, w);
    }
    ps->pid[ps->started++] = pid;
    close(ps->jobs[k][0]);
    close(ps->turn[k][0]);
    close(ps->turn[after][1]);
    ps->jobs[k][0] = ps->turn[k][0] = ps->turn[after][1] = -1;
    return true;
}

// What reading a job ended on.
enum class jobend { full, end, failed };

// The file as jobs: where its reading is, the job in hand, and what the
// last reading ended on.
struct jobs {
    linereader *lr;
    bool held = false;  // the line last read is the next job's first
    linestat heldstat = linestat::ok;
    int err = 0;  // errno of a failed read
    jobend e = jobend::full;
    job j;
};

// The file's next lines, as many as a job holds, from the line the last
// job had no room for on.  A line without text (too long, with a NUL,
// not UTF-8) goes as its status alone.
void next(jobs *js)
{
    job *j = &js->j;
    j->h = jobhead{};
    for (;;) {
        // A job ends full, or early when its next line is still to be
        // written: the lines come from a pipe, and the answers of those
        // read go out before the next is waited for.
        if (j->h.n == joblines ||
            (j->h.n > 0 && !js->held && !lineready(js->lr))) {
            js->e = jobend::full;
            return;
        }
        linestat ls = js->heldstat;
        if (!js->held) {
            ls = nextline(js->lr);
            if (ls == linestat::end || ls == linestat::failed) {
                js->err = errno;
                js->e = ls == linestat::end ? jobend::end : jobend::failed;
                return;
            }
        }
        std::size_t size = ls == linestat::ok ? js->lr->size : 0;
        if (j->h.size + linehead + size + 1 > sizeof j->rec) {
            js->held = true;
            js->heldstat = ls;
            js->e = jobend::full;
            return;
        }
        js->held = false;
        if (j->h.n == 0)
            j->h.first = js->lr->number;
        char *p = j->rec + j->h.size;
        p[0] = static_cast<char>(ls);
        auto len = static_cast<std::uint32_t>(size);
        std::memcpy(p + 1, &len, sizeof len);
        std::memcpy(p + linehead, js->lr->line, size);
        p[linehead + size] = '\0';
        j->h.size += static_cast<std::uint32_t>(linehead + size + 1);
        j->h.n++;
    }
}

linesend readfailed(const streams &io, const char *file, int err)
{
    (void)error(io, "cannot read -i option %s: %s", file, std::strerror(err));
    return linesend::ended;
}

linesend writefailed(const streams &io, int err)
{
    (void)error(io, "cannot write the report: %s", std::strerror(err));
    return linesend::ended;
}

// Every line answered here, as it is read; the answers go out before
// this process waits for lines.
linesend oneatatime(linereader *lr, const streams &io, const char *file,
                    lineanswer answer, linework *w)
{
    bool failed = false;
    for (;;) {
        linestat ls = nextline(lr);
        if (ls == linestat::end)
            break;
        if (ls == linestat::failed)
            return readfailed(io, file, errno);
        failed = answer(w, io, ls, lr->number, lr->line) != 0 || failed;
        // A report that cannot be written ends the run.
        if (std::ferror(io.out) || (!lineready(lr) && std::fflush(io.out) != 0))
            return writefailed(io, errno);
    }
    return failed ? linesend::failed : linesend::answered;
}

// The monotonic clock, seconds.
double seconds()
{
    std::timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) +
           static_cast<double>(t.tv_nsec) * 1e-9;
}

// A regular file's bytes: where their reading starts, and their end;
// -1 for a file of unknown length.
struct filespan {
    long from = -1;
    long end = -1;
};

filespan spanof(std::FILE *in)
{
    struct stat st {};
    filespan span;
    if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)) {
        span.from = std::ftell(in);
        span.end = static_cast<long>(st.st_size);
    }
    return span;
}

// How long the rest of the file would take at the pace of its bytes read
// so far in took seconds; 0 when that cannot be known.
double foretold(const filespan &span, std::FILE *in, double took)
{
    if (span.from < 0 || took <= 0)
        return 0;
    long at = std::ftell(in);
    if (at <= span.from || at >= span.end)
        return 0;
    return took * static_cast<double>(span.end - at) /
           static_cast<double>(at - span.from);
}

// How long jobbyjob answers: while answering has taken less than after,
// and what is left of the file (span) is foretold to take less than
// spreadleft.
struct limit {
    filespan span;
    double after;
};

// Jobs answered here, the one in hand first, to the file's end; with a
// limit lim, until it is reached, when the next job is then in hand and
// *reached is set.  The time spent waiting for lines does not count, and
// the answers go out before this process waits for lines.
linesend jobbyjob(jobs *js, const streams &io, const char *file,
                  lineanswer answer, linework *w, const limit *lim = nullptr,
                  bool *reached = nullptr)
{
    double busy = 0;
    bool failed = false;
    for (;;) {
        if (lim != nullptr && js->e == jobend::full &&
            (busy >= lim->after ||
             foretold(lim->span, js->lr->in, busy) >= spreadleft)) {
            *reached = true;
            break;
        }
        double t0 = seconds();
        failed = answerjob(&js->j, io, answer, w) || failed;
        busy += seconds() - t0;
        if (std::ferror(io.out))
            return writefailed(io, errno);
        if (js->e == jobend::failed)
            return readfailed(io, file, js->err);
        if (js->e == jobend::end)
            break;
        if (!lineready(js->lr) && std::fflush(io.out) != 0)
            return writefailed(io, errno);
        next(js);
    }
    return failed ? linesend::failed : linesend::answered;
}

// The worse of two parts' ends.
linesend worse(linesend a, linesend b)
{
    return a == linesend::answered ? b : b == linesend::ended ? b : a;
}

// Every helper started, then every job handed to them in turn, the one
// in hand first.  The helpers write the answers; this process ends them
// and says how they ended.  A helper that ends first (its output failed,
// or it was stopped) leaves its pipe of jobs without a reader: no more
// are handed out, and the others end as their turn fails to come.  When
// a helper cannot be started, those started end with no job, and every
// job is answered here.
linesend spreadjobs(jobs *js, pipes *ps, const streams &io,
                    const struct sigaction &pipesig, const char *file,
                    lineanswer answer, linework *w)
{
    // The helpers are all started before a job goes out: a fork
    // shares this process's pages with the copy until one writes them,
    // and a page written after a fork costs a copy that, on some virtual
    // machines, takes longer than a job.
    bool here = false;
    while (ps->started < ps->n && !here)
        here = !spawn(ps, io, pipesig, answer, w);
    for (long k = 0; !here; k++) {
        if (js->j.h.n > 0 && !writeall(ps->jobs[k % ps->n][1], &js->j,
                                       sizeof js->j.h + js->j.h.size))
            break;
        if (js->e != jobend::full)
            break;
        next(js);
    }
    closeall(ps);
    int worst = waitall(*ps);
    if (worst == -1 - SIGPIPE) {
        // A helper's output was closed, and SIGPIPE ended it: so it ends
        // this process, as it would have ended it alone.
        sigaction(SIGPIPE, &pipesig, nullptr);
        std::raise(SIGPIPE);
    }
    if (worst < 0) {
        (void)error(io,
                    "cannot answer every line: a helper process was "
                    "ended by signal %d",
                    -1 - worst);
        return linesend::ended;
    }
    if (worst >= unwritten)
        return linesend::ended;
    if (here)
        return worse(worst == 1 ? linesend::failed : linesend::answered,
                     jobbyjob(js, io, file, answer, w));
    if (js->e == jobend::failed)
        return readfailed(io, file, js->err);
    return worst == 1 ? linesend::failed : linesend::answered;
}

}  // namespace

linesend answerlines(linereader *lr, const streams &io, const char *file,
                     lineanswer answer, linework *w, double after)
{
    int want = helpersfor(io, *lr);
    if (want == 0)
        return oneatatime(lr, io, file, answer, w);

    // The jobs are answered here while answering them takes less than
    // after, and while what is left of a regular file would take less than
    // spreadleft at their pace: a short file needs no helper, and a helper
    // costs more to start than some thousand light lines.
    limit lim{spanof(lr->in), after};
    jobs js;
    js.lr = lr;
    next(&js);
    bool reached = false;
    linesend first = jobbyjob(&js, io, file, answer, w, &lim, &reached);
    if (!reached)
        return first;

    // A helper that has ended leaves its pipe of jobs without a reader:
    // a write there fails, and does not end this process.
    struct sigaction ignore {
    }, was{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &was);
    pipes ps;
    linesend rest = makepipes(&ps, want)
                        ? spreadjobs(&js, &ps, io, was, file, answer, w)
                        : jobbyjob(&js, io, file, answer, w);
    sigaction(SIGPIPE, &was, nullptr);
    return worse(first, rest);
}

}  // namespace skyfix
