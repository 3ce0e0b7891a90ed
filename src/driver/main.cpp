// The process: one run, on the standard streams.
#include <cstdio>

#include "driver/run.hpp"

int main(int argc, char **argv)
{
    return skyfix::run(argc, argv, {stdout, stderr, "skyfix"});
}
