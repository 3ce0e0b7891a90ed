#!/bin/bash
# Runs the same command lines through two builds of skyfix, this machine's
# and an aarch64 one under qemu, and counts the reports that differ in any
# byte.  The plain model computes in its own extended arithmetic and gives
# the same bytes everywhere; the full model (-e, -r) computes through ERFA
# in plain double with the system's libm, so its last bits may differ, and
# this measures how often that reaches a printed second.
#
# The command lines are pseudo-random but the same on every run: a star
# anywhere on the sky, a date from 1000 to 3000, a zone and a place
# anywhere, with -e 2000 or another epoch, with and without -r.
#
# Usage: tools/compare-platforms.sh HOST-SKYFIX AARCH64-SKYFIX [COUNT]
#   COUNT command lines (default 3000).  The aarch64 build:
#     cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# Needs: qemu-user, the arm64 C library of the cross toolchain.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 HOST-SKYFIX AARCH64-SKYFIX [COUNT]" >&2; exit 2; }
host=$(realpath "$1")
target=$(realpath "$2")
count=${3:-3000}
qemu=(/usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/lib)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-platforms.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

awk -v n="$count" 'BEGIN {
    srand(20261217)
    for (i = 0; i < n; i++) {
        ra = sprintf("%dh%dm%ds", int(rand() * 24), int(rand() * 60), int(rand() * 60))
        dec = sprintf("%s%do%d\x27%d", rand() < 0.5 ? "-" : "", int(rand() * 90),
                      int(rand() * 60), int(rand() * 60))
        date = sprintf("%d/%d/%d", 1 + int(rand() * 12), 1 + int(rand() * 28),
                       1001 + int(rand() * 1998))
        time = sprintf("%d:%02d:%02d", int(rand() * 24), int(rand() * 60), int(rand() * 60))
        lat = sprintf("%s%do%d", rand() < 0.5 ? "-" : "", int(rand() * 90), int(rand() * 60))
        lon = sprintf("%s%do%d", rand() < 0.5 ? "-" : "", int(rand() * 180), int(rand() * 60))
        zone = int(rand() * 25) - 12
        e = rand() < 0.7 ? "2000" : sprintf("%.1f", 1000 + rand() * 2000)
        line = sprintf("-R %s -D %s -d %s -t %s -z %d -a %s -o %s", ra, dec, date, time, zone, lat, lon)
        k = i % 3
        if (k == 0) line = line " -e " e
        if (k == 1) line = line " -e " e " -r " int(500 + rand() * 550) "/" int(rand() * 60) - 20
        if (k == 2) line = line " -r " int(500 + rand() * 550)
        print line
    }
}' >"$scratch/lines"

# one LINE: the host's and the target's bytes (stdout, stderr, status).
one() {
    local -a words
    read -r -a words <<<"$1"
    local h t
    h=$(env -i TZ=UTC0 LC_ALL=C "$host" "${words[@]}" 2>&1; echo "status $?")
    t=$(env -i TZ=UTC0 LC_ALL=C "${qemu[@]}" "$target" "${words[@]}" 2>&1; echo "status $?")
    if [ "$h" != "$t" ]; then
        printf 'differ: %s\n' "$1"
        diff <(printf '%s\n' "$h") <(printf '%s\n' "$t") | sed 's/^/  /'
    fi
}
export -f one
export host target
export qemu_words="${qemu[*]}"
# Arrays do not cross into xargs' shells; rebuild the emulator's words there.
one_xargs() { qemu=($qemu_words); one "$1"; }
export -f one_xargs
tr '\n' '\0' <"$scratch/lines" |
    xargs -0 -n 1 -P "$(nproc)" bash -c 'one_xargs "$0"' >"$scratch/diff"

differ=$(grep -c '^differ:' "$scratch/diff" || true)
cat "$scratch/diff"
echo "compare-platforms: $differ of $count command lines differ between the host and aarch64"
