// One whole calculation in-process: from the argument words to the report
// text in a buffer.  The output stream is a memory stream over a fixed
// buffer, rewound before each run, so the loop measures run() itself and
// no file or terminal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/run.hpp"
#include "golden.hpp"

namespace {

// The first worked example of the README, with the clock's zone pinned.
char a0[] = "skyfix", a1[] = "-R", a2[] = "5h35m17s", a3[] = "-D",
     a4[] = "-5o23'28", a5[] = "-d", a6[] = "1/15/2018", a7[] = "-t",
     a8[] = "21:30:00";
char *args[] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, nullptr};
constexpr int nargs = 9;

char buf[1024];

void run_example(benchmark::State &state)
{
    std::FILE *f = fmemopen(buf, sizeof buf, "w");
    if (f == nullptr) {
        state.SkipWithError("fmemopen failed");
        return;
    }
    const skyfix::streams io{f, stderr, "skyfix"};

    // One checked run first: the loop must time the real report.
    if (skyfix::run(nargs, args, io) != 0 || std::ftell(f) < 0 ||
        std::string(buf, static_cast<std::size_t>(std::ftell(f))) !=
            golden::read("example1.txt")) {
        state.SkipWithError("the report differs from the worked example");
        std::fclose(f);
        return;
    }

    int failed = 0;
    for (auto _ : state) {
        std::rewind(f);
        failed |= skyfix::run(nargs, args, io);
        benchmark::DoNotOptimize(buf);
    }
    if (failed != 0)
        state.SkipWithError("a run failed");
    std::fclose(f);
}
BENCHMARK(run_example);

} // namespace

int main(int argc, char **argv)
{
    setenv("TZ", "UTC0", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
