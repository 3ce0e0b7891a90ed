// The cost of a zone by name: one look-up alone, or skyfix's run after
// the look-ups that a zone given by name makes, to count and time beside
// the same run with its zone in hours.
//
// Usage: zonecost NAME|- [skyfix's arguments]
//   NAME  zonecheck, then the zone's offset at the first worked example's
//         local time (15 January 2018, 21:30:00); with skyfix's arguments
//         the run follows, with "-z" and that offset in hours and minutes
//         after them, and with -w among them the look-ups of the day's
//         events too: the day's bounds and the offsets of nine instants.
//   -     no look-up: the run alone, with the arguments as given.
// Exit status: the run's, or without arguments 0 after the look-up and 1
// when it failed.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "driver/run.hpp"
#include "input/zone.hpp"

namespace {

constexpr int maxargs = 64;

// The look-ups of -w: the bounds of the local day, and the zone's offset
// at each of nine events within it.
bool daylookups(const char *name)
{
    std::int64_t start = 0, end = 0;
    if (skyfix::zoneday(name, 2018, 1, 15, &start, &end) != skyfix::zstat::ok)
        return false;
    for (int i = 0; i < 9; i++) {
        skyfix::zoneat z;
        if (skyfix::zoneut(name, start + (end - start) * i / 9, &z) !=
            skyfix::zstat::ok)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > maxargs - 3) {
        std::fputs("usage: zonecost NAME|- [skyfix's arguments]\n", stderr);
        return 1;
    }
    const char *name = argv[1];
    char zone[32] = "";
    bool riseset = false;
    for (int i = 2; i < argc; i++)
        riseset = riseset || std::strcmp(argv[i], "-w") == 0;
    if (std::strcmp(name, "-") != 0) {
        skyfix::zoneat z;
        std::int64_t ut = 0;
        if (skyfix::zonecheck(name) != skyfix::zstat::ok ||
            skyfix::zonelocal(name, 2018, 1, 15, 21, 30, 0, &z, &ut) !=
                skyfix::zstat::ok ||
            (riseset && !daylookups(name))) {
            std::fprintf(stderr, "zonecost: no zone %s\n", name);
            return 1;
        }
        // Whole minutes: no zone of today has seconds.
        int west = static_cast<int>(z.west / 60);
        int m = west < 0 ? -west : west;
        std::snprintf(zone, sizeof zone, "%s%d:%02d", west < 0 ? "-" : "",
                      m / 60, m % 60);
    }
    if (argc == 2)
        return 0;

    // skyfix's words: the run's name, the arguments, then the zone.
    char *words[maxargs];
    int n = 0;
    words[n++] = const_cast<char *>("skyfix");
    for (int i = 2; i < argc; i++)
        words[n++] = argv[i];
    if (zone[0] != '\0') {
        words[n++] = const_cast<char *>("-z");
        words[n++] = zone;
    }
    words[n] = nullptr;
    return skyfix::run(n, words, {stdout, stderr, "skyfix"});
}
