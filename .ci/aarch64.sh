#!/bin/bash
# CI for aarch64, where long double is not the x87 format and skyfix uses
# its software extended format: cross-build with Debian's cross compiler
# and run the unit and end-to-end tests under qemu-aarch64.  The
# end-to-end tests compare the reports byte for byte with those of x86-64.
# Needs: cmake, make, g++-aarch64-linux-gnu, qemu-user, libgtest-dev (its
# sources, built for the target), faketime, and the target's ERFA,
# liberfa-dev:arm64 (with dpkg's arm64 architecture added).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${AARCH64_BUILD:-build-aarch64}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DSKYFIX_WERROR=ON -DSKYFIX_TESTS=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
