// setzone, the -z option: any text whose "%d" number fits 32 bits sets
// the zone to it with the blank label; any other text is refused with
// the one message, leaving the zone as it was.
#include <cstdio>
#include <cstring>
#include <string>

#include "harness.hpp"
#include "whole.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size)
{
    std::string text = fuzz::word(data, size);

    fuzz::whole w;
    bool ok = fuzz::readwhole(text.c_str(), &w) != nullptr && w.fits;

    if (fuzz::shortnumbers(text)) {
        int z = 0;
        int got = std::sscanf(text.c_str(), "%d", &z);
        need((got == 1) == ok);
        if (ok)
            need(z == w.value);
    }

    skyfix::resetstate();
    skyfix::tz = -7;
    skyfix::tzs = "(CDT)";
    fuzz::streams io;
    int status = skyfix::setzone(text.c_str());
    std::string out = io.out(), err = io.err();

    need(out.empty());
    if (!ok) {
        need(status == 1);
        need(err == "skyfix: error: invalid -z option " + text + ".\n");
        need(skyfix::tz == -7 && std::strcmp(skyfix::tzs, "(CDT)") == 0);
        return 0;
    }
    need(status == 0);
    need(err.empty());
    need(skyfix::tz == w.value);
    need(std::strcmp(skyfix::tzs, "   ") == 0);
    return 0;
}
