// The lines of a file answered by helper processes: every answer and
// every diagnostic in the file's order, whatever its length, and the
// run's end as one process would end it.
#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "driver/spread.hpp"

namespace skyfix {
namespace {

// What the answers of the test write: for line n, "answer n" and, for
// some lines, a long answer or a diagnostic; or nothing.
struct fake {
    int fails = 97;      // every line whose number this divides fails
    long longline = 0;   // the line whose answer is too long for a job's
                         // room in a helper
    long quiet[2] = {};  // the lines from [0] to [1] answer nothing
};

std::string answerof(long n, const fake &f)
{
    if (n >= f.quiet[0] && n <= f.quiet[1])
        return "";
    std::string a = "answer " + std::to_string(n) + "\n";
    if (n % 5 == 0)
        a += std::string(2000, static_cast<char>('a' + n % 26)) + "\n";
    if (n == f.longline)
        a += std::string(1500000, 'L') + "\n";
    return a;
}

std::string diagnosticof(long n)
{
    return "line " + std::to_string(n) + " failed\n";
}

int answer(linework *w, const streams &io, linestat ls, long n, char *text)
{
    const auto &f = *reinterpret_cast<const fake *>(w);
    if (ls != linestat::ok || std::to_string(n) != text)
        return 1;
    std::string a = answerof(n, f);
    std::fwrite(a.data(), 1, a.size(), io.out);
    if (n % f.fails == 0) {
        std::string d = diagnosticof(n);
        std::fwrite(d.data(), 1, d.size(), io.err);
        return 1;
    }
    return 0;
}

std::string contents(std::FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

// A file of lines 1 to n, each its own number.
std::FILE *numbers(long n)
{
    std::FILE *in = std::tmpfile();
    for (long k = 1; k <= n; k++)
        std::fprintf(in, "%ld\n", k);
    std::rewind(in);
    return in;
}

bool cores()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) >= 2;
}

TEST(spread, AnswersInTheFilesOrder)
{
    if (!cores())
        GTEST_SKIP() << "one core: no helper";
    // Lines enough for several rounds of the helpers' ring, helpers
    // started at once (after 0), one answer past a helper's room, and
    // jobs that write nothing, whose turn still goes round.
    const long lines = 30000;
    fake f;
    f.longline = 20000;
    f.quiet[0] = 5000;
    f.quiet[1] = 12000;
    std::FILE *in = numbers(lines);
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    ASSERT_TRUE(in && out && err);
    linereader lr(in);
    streams io{out, err, "skyfix"};
    linesend end = answerlines(&lr, io, "numbers", answer,
                               reinterpret_cast<linework *>(&f), 0);
    std::string want, wanterr;
    for (long n = 1; n <= lines; n++) {
        want += answerof(n, f);
        if (n % f.fails == 0)
            wanterr += diagnosticof(n);
    }
    std::string got = contents(out);
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_EQ(contents(err), wanterr);
    EXPECT_EQ(end, linesend::failed);

    // With no line failing, the run is answered.
    f.fails = lines + 1;
    std::rewind(in);
    linereader again(in);
    std::FILE *out2 = std::tmpfile();
    io.out = out2;
    EXPECT_EQ(answerlines(&again, io, "numbers", answer,
                          reinterpret_cast<linework *>(&f), 0),
              linesend::answered);
    EXPECT_EQ(contents(out2).size(), want.size());
    std::fclose(in);
    std::fclose(out);
    std::fclose(out2);
    std::fclose(err);
}

TEST(spread, OutputThatCannotBeWrittenEndsTheRun)
{
    if (!cores())
        GTEST_SKIP() << "one core: no helper";
    fake f;
    f.fails = 1000000;
    std::FILE *in = numbers(20000);
    std::FILE *full = std::fopen("/dev/full", "w");
    std::FILE *err = std::tmpfile();
    ASSERT_TRUE(in && full && err);
    linereader lr(in);
    streams io{full, err, "skyfix"};
    EXPECT_EQ(answerlines(&lr, io, "numbers", answer,
                          reinterpret_cast<linework *>(&f), 0),
              linesend::ended);
    // A helper says it, once, and the others end without a word.
    EXPECT_EQ(contents(err),
              "skyfix: error: cannot write the report: No space left on "
              "device.\n");
    std::fclose(in);
    std::fclose(full);
    std::fclose(err);
}

// A line answered by the process that answers it, its number, after
// taking the time given (microseconds).
int whose(linework *w, const streams &io, linestat, long, char *)
{
    long us = *reinterpret_cast<const long *>(w);
    timespec t0{}, t{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    do
        clock_gettime(CLOCK_MONOTONIC, &t);
    while ((t.tv_sec - t0.tv_sec) * 1000000 + (t.tv_nsec - t0.tv_nsec) / 1000 <
           us);
    std::fprintf(io.out, "%ld\n", static_cast<long>(getpid()));
    return 0;
}

// The processes that answered a file of n lines, each taking us
// microseconds, when this one would wait an hour to start helpers.
std::string processes(long n, long us)
{
    std::FILE *in = numbers(n);
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    EXPECT_TRUE(in && out && err);
    linereader lr(in);
    streams io{out, err, "skyfix"};
    EXPECT_EQ(answerlines(&lr, io, "numbers", whose,
                          reinterpret_cast<linework *>(&us), 3600),
              linesend::answered);
    std::string seen, got = contents(out);
    std::string me = std::to_string(getpid());
    for (std::size_t at = 0; at < got.size();) {
        std::size_t end = got.find('\n', at);
        std::string pid = got.substr(at, end - at);
        seen += pid == me ? 'm' : 'h';
        at = end + 1;
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return seen;
}

TEST(spread, ARegularFileForetoldLongStartsHelpersAtOnce)
{
    if (!cores())
        GTEST_SKIP() << "one core: no helper";
    // 30,000 lines of 10 us: some 300 ms for one process, foretold from
    // its first jobs; helpers answer most of them.
    std::string seen = processes(30000, 10);
    ASSERT_EQ(seen.size(), 30000U);
    EXPECT_NE(seen.find('h'), std::string::npos);
    EXPECT_EQ(seen.find('m', 5000), std::string::npos);
    // 1,000 lines answered at once (two jobs): no helper.
    EXPECT_EQ(processes(1000, 0), std::string(1000, 'm'));
}

// Reads from fd until want has come or 10 s have passed; what came.
std::string await(int fd, const std::string &want)
{
    std::string got;
    while (got.size() < want.size()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0)
            break;
        char buf[4096];
        ssize_t n =
            read(fd, buf, std::min(sizeof buf, want.size() - got.size()));
        if (n <= 0)
            break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(spread, LinesFromAPipeAnsweredAsTheyCome)
{
    // A program that writes a line and waits for its answer before it
    // writes the next: each answer must come while the pipe is open.
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    std::FILE *lines = fdopen(in[0], "r");
    std::FILE *answers = fdopen(out[1], "w");
    std::FILE *err = std::tmpfile();
    ASSERT_TRUE(lines && answers && err);
    fake f;
    f.fails = 1000;
    linesend end = linesend::ended;
    std::thread run([&] {
        linereader lr(lines);
        streams io{answers, err, "skyfix"};
        end = answerlines(&lr, io, "pipe", answer,
                          reinterpret_cast<linework *>(&f));
        std::fclose(answers);
    });
    for (long n = 1; n <= 3; n++) {
        std::string line = std::to_string(n) + "\n";
        EXPECT_EQ(write(in[1], line.data(), line.size()),
                  static_cast<ssize_t>(line.size()));
        EXPECT_EQ(await(out[0], answerof(n, f)), answerof(n, f));
    }
    close(in[1]);
    run.join();
    EXPECT_EQ(end, linesend::answered);
    std::fclose(lines);
    std::fclose(err);
    close(out[0]);
}

}  // namespace
}  // namespace skyfix
