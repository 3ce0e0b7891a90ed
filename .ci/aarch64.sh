#!/bin/bash
# CI for aarch64, where long double is not the x87 format and skyfix uses
# its software extended format: cross-build with Debian's cross compiler
# and run the unit and end-to-end tests under qemu-aarch64.  The
# end-to-end tests compare the reports byte for byte with those of x86-64.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  cmake make g++-aarch64-linux-gnu qemu-user libgtest-dev faketime >/dev/null

cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DSKYFIX_WERROR=ON -DSKYFIX_TESTS=ON
cmake --build build-aarch64 -j
ctest --test-dir build-aarch64 --output-on-failure
