// The cost of looking a name up in the catalogue: with names as arguments,
// one findname of each (for an instruction count under valgrind); without,
// the time of findname on a few names and on every name of the table, and
// of nearest on a misspelt one.
//   valgrind --tool=callgrind --toggle-collect='skyfix::findname*'
//       build-bench/bench/lookup Vega alTau M31 xyzzy
//   build-bench/bench/lookup
// (cmake -S . -B build-bench -DSKYFIX_BENCH=ON; the target lookup).
#include <cstdio>
#include <ctime>

#include "astro/catalogue.hpp"

namespace {

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) +
           static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr const char *names[] = {
    "Vega",       "alTau",          "al Tau",           "M31",   "m 31",
    "Betelgeuse", "Barnard's star", "Proxima Centauri", "xyzzy", "M111",
};

} // namespace

int main(int argc, char **argv)
{
    using namespace skyfix;
    volatile int sink = 0;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            sink = sink + findname(argv[i]);
        return 0;
    }
    constexpr int reps = 1000000;
    for (const char *s : names) {
        double t0 = now();
        for (int r = 0; r < reps; ++r)
            sink = sink + findname(s);
        std::printf("findname(\"%s\") = %d: %.0f ns\n", s, findname(s),
                    (now() - t0) / reps * 1e9);
    }
    double t0 = now();
    for (int r = 0; r < 100; ++r)
        for (int i = 0; i < ncatnames; ++i)
            sink = sink + findname(catname_text(i));
    std::printf("every one of the %d names: %.0f ns a lookup\n", ncatnames,
                (now() - t0) / 100 / ncatnames * 1e9);
    int out[5];
    t0 = now();
    for (int r = 0; r < 100; ++r)
        sink = sink + nearest("Betelgeuze", out);
    std::printf("nearest(\"Betelgeuze\"): %.0f us\n", (now() - t0) / 100 * 1e6);
    return 0;
}
