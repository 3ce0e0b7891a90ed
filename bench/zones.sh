#!/bin/bash
# What a zone given by name costs: bench/zonecost (one look-up alone, or a
# run of skyfix after the look-ups that a named zone makes) beside the same
# without them, in build-bench/:
#   - instructions of one whole process, with callgrind: no look-up, one
#     look-up (zonecheck and zonelocal) in Europe/Paris, Asia/Kathmandu and
#     the local zone; the first worked example's run in Europe/Paris and
#     with its zone in hours (-z -1:00), with and without -w (-w adds the
#     day's bounds and nine offsets);
#   - wall time with hyperfine, the median of RUNS runs of each in ROUNDS
#     rounds, the programs in turn: the run with the zone by name against
#     the same run with the zone in hours, and skyfix's own run beside,
# and checks the target: a run with the zone by name within 1.2 times the
# wall time of the same run with its zone in hours.
#
# Every program runs in an empty environment but for TZ=UTC0, as in
# bench/run.sh; the database is the system's (/usr/share/zoneinfo).
#
# Usage: bench/zones.sh [--instructions]
#   from anywhere; with --instructions, the counts alone (no hyperfine).
# Needs: cmake, g++, valgrind, tzdata; hyperfine and jq for the times.
# Exit status: 0 when the target is met, 1 when it is missed, 2 on error.
set -euo pipefail
cd "$(dirname "$0")/.."

only=
case ${1-} in
--instructions) only=1 ;;
"") ;;
*) echo "usage: bench/zones.sh [--instructions]" >&2; exit 2 ;;
esac
RUNS=${RUNS:-400}
ROUNDS=${ROUNDS:-10}
WARMUP=${WARMUP:-5}

tools=(cmake valgrind)
[ -n "$only" ] || tools+=(hyperfine jq)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
        echo "zones: $tool is missing (Debian: cmake valgrind hyperfine jq)" >&2
        exit 2
    }
done
[ -f /usr/share/zoneinfo/Europe/Paris ] || {
    echo "zones: no time-zone database (Debian: tzdata)" >&2
    exit 2
}

echo "zones: building build-bench/" >&2
cmake -S . -B build-bench -DSKYFIX_TESTS=OFF -DSKYFIX_BENCH=ON >/dev/null
cmake --build build-bench -j --target skyfix zonecost >/dev/null
bin=build-bench/bin-zones
rm -rf "$bin" && mkdir -p "$bin"
cp build-bench/skyfix build-bench/bench/zonecost "$bin/"

clean=(env -i TZ=UTC0)
example=(-R 5h35m17s -D "-5o23'28" -d 1/15/2018 -t 21:30:00)

# The run with the zone by name must print what the run with its zone in
# hours prints, or the two compare different jobs.
for w in "" -w; do
    a=$("${clean[@]}" "$bin/zonecost" Europe/Paris "${example[@]}" $w)
    b=$("${clean[@]}" "$bin/skyfix" "${example[@]}" -z -1:00 $w)
    [ "$a" = "$b" ] || {
        echo "zones: the run in Europe/Paris differs from -z -1:00 $w" >&2
        exit 2
    }
done

count() {
    "${clean[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$@" 2>&1 >/dev/null | sed -n 's/^==[0-9]*== Collected : //p'
}
row() { printf '  %-40s %12s %12s\n' "$@"; }

echo
echo "instructions (callgrind), TZ=UTC0, empty environment"
none=$(count "$bin/zonecost" -)
row "no look-up" "$none" ""
for z in Europe/Paris Asia/Kathmandu local; do
    n=$(count "$bin/zonecost" "$z")
    row "one look-up, $z" "$n" "+$((n - none))"
done
for w in "" -w; do
    hours=$(count "$bin/zonecost" - "${example[@]}" -z -1:00 $w)
    named=$(count "$bin/zonecost" Europe/Paris "${example[@]}" $w)
    row "example $w, -z -1:00" "$hours" ""
    row "example $w, Europe/Paris" "$named" "+$((named - hours))"
done
[ -n "$only" ] && exit 0

echo
echo "zones: timing $RUNS runs of each with hyperfine" >&2
q="-R 5h35m17s -D \"-5o23'28\" -d 1/15/2018 -t 21:30:00"
per=$(((RUNS + ROUNDS - 1) / ROUNDS))
missed=0
for w in "" -w; do
    # The programs in turn, forwards in one round and backwards in the
    # next, so that a slow spell of the machine falls on all alike.
    forward=(-n skyfix "$bin/skyfix $q -z -1:00 $w"
             -n hours "$bin/zonecost - $q -z -1:00 $w"
             -n named "$bin/zonecost Europe/Paris $q $w")
    backward=("${forward[@]:6:3}" "${forward[@]:3:3}" "${forward[@]:0:3}")
    for ((r = 0; r < ROUNDS; r++)); do
        if ((r % 2 == 0)); then order=("${forward[@]}")
        else order=("${backward[@]}"); fi
        "${clean[@]}" hyperfine -N --style none --warmup "$WARMUP" \
            --runs "$per" --export-json "$bin/wall$w-$r.json" "${order[@]}" \
            >/dev/null 2>>"$bin/hyperfine.log"
    done
    median() {
        jq -s -r --arg n "$1" '
            [.[].results[] | select(.command == $n) | .times[]] | sort
            | (.[(length - 1) / 2 | floor] + .[length / 2 | floor]) / 2 * 1e6
            ' "$bin"/wall"$w"-*.json
    }
    s=$(median skyfix) h=$(median hours) n=$(median named)
    r=$(awk -v a="$n" -v b="$h" 'BEGIN { printf "%.3f", a / b }')
    v=$(awk -v r="$r" 'BEGIN { print (r <= 1.2) ? "ok" : "MISSED" }')
    [ "$v" = ok ] || missed=1
    echo "wall time, median of $((per * ROUNDS)) runs in $ROUNDS rounds (us):" \
         "example $w"
    row "skyfix -z -1:00" "$(printf '%.1f' "$s")" ""
    row "zonecost - (the same run)" "$(printf '%.1f' "$h")" ""
    row "zonecost Europe/Paris" "$(printf '%.1f' "$n")" ""
    row "Europe/Paris / -z -1:00" "$r" "target <= 1.2: $v"
done
exit $missed
