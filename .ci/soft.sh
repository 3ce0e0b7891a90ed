#!/bin/bash
# CI for the software extended format on x86-64: the whole suite with the
# software form forced in place of native long double.
# Needs: cmake, make, g++, libgtest-dev, faketime.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${SOFT_BUILD:-build-soft}
cmake -S . -B "$build" -DSKYFIX_SOFT_EXTENDED=ON -DSKYFIX_WERROR=ON \
  -DSKYFIX_TESTS=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
