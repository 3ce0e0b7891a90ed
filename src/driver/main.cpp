// The process: one run, on the standard streams.
#include <cstdio>

#include "driver/run.hpp"
#include "state.hpp"

int main(int argc, char **argv)
{
    skyfix::out = stdout;
    skyfix::err = stderr;
    return skyfix::run(argc, argv);
}
