#!/bin/bash
# CI: the whole test suite, unit and end to end, built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer: the end-to-end table
# runs the sanitized skyfix binary.  Any report of either fails the run.
# Needs: cmake, make, clang, libclang-rt-dev, libgtest-dev.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${SANITIZE_BUILD:-build-sanitize}
export ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

CXX=clang++ cmake -S . -B "$build" -DSKYFIX_SANITIZE=ON -DSKYFIX_WERROR=ON \
  -DSKYFIX_TESTS=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
