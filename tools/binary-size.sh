#!/bin/bash
# The size of the installed program: builds skyfix as the install does
# (Release, in build-size/), strips a copy as a package's is stripped, and
# prints its size in bytes and MiB.  The README states this figure.
#
# Usage: tools/binary-size.sh [LIMIT]
#   LIMIT  the most bytes allowed (default 4194304, 4 MiB)
# Exit status: 0 within the limit, 1 past it, 2 on error.
# Needs: cmake, make, g++, liberfa-dev, binutils (strip).
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-4194304}
command -v strip >/dev/null || { echo "binary-size: strip is missing (Debian: binutils)" >&2; exit 2; }
cmake -S . -B build-size -DCMAKE_BUILD_TYPE=Release -DSKYFIX_TESTS=OFF >/dev/null
cmake --build build-size -j "$(nproc)" --target skyfix >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-size.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
strip -o "$scratch/skyfix" build-size/skyfix
bytes=$(stat -c %s "$scratch/skyfix")
unstripped=$(stat -c %s build-size/skyfix)
awk -v b="$bytes" -v u="$unstripped" -v l="$limit" 'BEGIN {
    printf "skyfix, Release, stripped: %d bytes (%.2f MiB); unstripped %d bytes; limit %d\n",
        b, b / 1048576, u, l }'
[ "$bytes" -le "$limit" ] || { echo "binary-size: past the limit" >&2; exit 1; }
