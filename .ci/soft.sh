#!/bin/bash
# CI for the software extended format on x86-64: the whole suite with the
# software form forced in place of native long double.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-soft -DSKYFIX_SOFT_EXTENDED=ON -DSKYFIX_WERROR=ON \
  -DSKYFIX_TESTS=ON
cmake --build build-soft -j
ctest --test-dir build-soft --output-on-failure
