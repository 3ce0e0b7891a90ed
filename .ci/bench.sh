#!/bin/bash
# CI: the repeatable half of the benchmark.  Counts the instructions of one
# whole run of skyfix, as built by default and fully static, beside the
# minimal C program for the same job and /bin/true, and of the runs of -b
# and -w against their ceilings, and fails when a target is missed; takes
# seconds.  Counts, not times: a busy machine cannot fail it.  bench/run.sh
# builds in build-bench/ and build-bench-static/.
# Needs: cmake, make, g++, valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

bench/run.sh --instructions
