#!/bin/bash
# What one run of skyfix costs, beside the floor for the same job.
#
# Builds skyfix twice, as the default build and fully static
# (SKYFIX_STATIC=ON), each beside a minimal C program that does the same
# job (bench/floor.c: localtime, the same libm functions, the same five
# lines through printf), then measures on the README's first worked
# example:
#   - instructions of one whole process, with callgrind (repeatable);
#   - wall time of one whole process with hyperfine, every program side by
#     side: the median of RUNS runs, made in ROUNDS rounds that each begin
#     with WARMUP warm-up runs and take the programs in turn forwards or
#     backwards, so that a slow spell of the machine falls on all alike;
#   - peak memory, the maximum resident set, with GNU time: the median of
#     RSSRUNS runs, the programs in turn;
#   - one calculation in-process, with Google Benchmark (the median of five
#     repetitions);
# and checks them against the targets: skyfix at most 1.1 times the floor's
# instructions, wall time and peak memory, one calculation under 2
# microseconds, and the static skyfix below /bin/true's instructions.
# Then the runs that cost more than the plain model, each measured the same
# way and timed among the others: the full model (-e) and the bodies (-b:
# the Sun, the Moon, Jupiter) within 1.3 times the wall time of the plain
# run, the day's events (-w: a star of the date, the Sun, the Moon, a star
# with -e) within 1.5 times, and the runs of -b and -w each within its
# ceiling of instructions.
#
# Every program runs in an empty environment but for TZ=UTC0, so that the
# figures do not depend on the caller's environment, and from a fresh copy
# in build-bench/bin/: how the kernel caches a file depends on how it was
# written, and the resident set of a process with it.
#
# Usage: bench/run.sh [--instructions]
#   from anywhere; builds in build-bench*/.  With --instructions, only the
#   instruction counts and their targets: repeatable, quick, and enough to
#   catch a change that makes every run costlier, or a run of -b or -w.
# Exit status: 0 when every target is met, 1 when one is missed, 2 on error.
set -euo pipefail
cd "$(dirname "$0")/.."

only=
case ${1-} in
--instructions) only=1 ;;
"") ;;
*) echo "usage: bench/run.sh [--instructions]" >&2; exit 2 ;;
esac

RUNS=${RUNS:-300}
ROUNDS=${ROUNDS:-20}
WARMUP=${WARMUP:-5}
RSSRUNS=${RSSRUNS:-21}

tools=(cmake valgrind)
[ -n "$only" ] || tools+=(hyperfine jq /usr/bin/time)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
        echo "bench: $tool is missing (Debian: cmake valgrind hyperfine jq" \
             "time libbenchmark-dev)" >&2
        exit 2
    }
done

echo "bench: building build-bench/ and build-bench-static/" >&2
cmake -S . -B build-bench -DSKYFIX_TESTS=OFF -DSKYFIX_BENCH=ON >/dev/null
if [ -n "$only" ]; then
    cmake --build build-bench -j --target skyfix floor >/dev/null
else
    cmake --build build-bench -j >/dev/null
    [ -x build-bench/bench/inprocess ] || {
        echo "bench: no in-process benchmark: Google Benchmark is missing" \
             "(Debian: libbenchmark-dev)" >&2
        exit 2
    }
fi
cmake -S . -B build-bench-static -DSKYFIX_TESTS=OFF -DSKYFIX_BENCH=ON \
    -DSKYFIX_STATIC=ON >/dev/null
cmake --build build-bench-static -j --target skyfix floor >/dev/null

if readelf -l build-bench-static/skyfix | grep -q INTERP; then
    echo "bench: build-bench-static/skyfix is not statically linked" >&2
    exit 2
fi

# What the program must not bring back, whatever the figures say: the C++
# runtime, heap allocation of its own, locale work, global constructors.
# The default build's imports and its constructor table, against the
# minimal C program's.
banned=$(nm -D --undefined-only build-bench/skyfix | awk '{ print $NF }' |
         sed 's/@.*//' | grep -E '^(malloc|calloc|realloc|free|aligned_alloc|'\
'posix_memalign|strdup|setlocale|newlocale|uselocale|localeconv|'\
'__cxa_atexit|__cxa_guard_.*|_Zn.*|_Zd.*|_ZNSt.*|_ZSt.*)$' || true)
if [ -n "$banned" ]; then
    echo "bench: skyfix calls" "${banned//$'\n'/ }" >&2
    exit 2
fi
ctors() {  # the size of a program's constructor table
    local size
    size=$(readelf -S -W "$1" | sed -n \
        's/.* \.init_array  *INIT_ARRAY  *[0-9a-f]*  *[0-9a-f]*  *\([0-9a-f]*\) .*/\1/p')
    echo $((16#${size:-0}))
}
if (($(ctors build-bench/skyfix) > $(ctors build-bench/bench/floor))); then
    echo "bench: skyfix has global constructors" >&2
    exit 2
fi

bin=build-bench/bin
rm -rf "$bin"
mkdir -p "$bin"

# The programs, each a fresh copy of what it runs.  skyfix-e and skyfix-er
# are the default build with the full model, -e, and with refraction too,
# -e and -r, on the worked example of Vega.  The runs after them are the
# default build on the bodies and the day's events: -b with the Sun, the
# Moon and a planet at the moment and place of the first example (its
# zone given, so that the day of -w is fixed), and -w on the first
# example's star, on the Sun, on the Moon and on Vega with -e; then -b
# with a star and a Messier object of the catalogue, Vega and M31, alone
# and with -w.  Last the runs of -n: the Sun, the Moon and Jupiter at the
# first example's moment and place; the Moon at the worst place that
# events_test's search over latitudes found (88 24' S, 2000 January 25);
# and the Sun at 89 N from the polar night of 2026, a search of eleven
# months to its setting in September 2027.  Last a table: the Moon a
# minute apart for a day from the first example's moment.
names=(skyfix skyfix-static floor floor-static true skyfix-e skyfix-er
       skyfix-sun skyfix-moon skyfix-jupiter
       skyfix-w skyfix-sun-w skyfix-moon-w skyfix-e-w
       skyfix-vega skyfix-vega-w skyfix-m31 skyfix-m31-w
       skyfix-sun-n skyfix-moon-n skyfix-jupiter-n skyfix-moonpole-n
       skyfix-polar-n skyfix-moon-c)
declare -A from=(
    [skyfix-static]=build-bench-static/skyfix
    [floor]=build-bench/bench/floor [floor-static]=build-bench-static/bench/floor
    [true]=/bin/true
)
for n in "${names[@]}"; do
    cp "${from[$n]-build-bench/skyfix}" "$bin/$n"
done

# The words of each run of skyfix, as a shell would take them (hyperfine
# reads them so too); the other programs take none.
args="-R 5h35m17s -D \"-5o23'28\" -d 1/15/2018 -t 21:30:00"
vega="-R 18h36m56s -D \"38o47'1\" -d 1/15/2018 -t 8:00:00 -z 6 -e 2000"
moment="-d 1/15/2018 -t 21:30:00 -z 6"
declare -A words=(
    [skyfix]=$args [skyfix-static]=$args
    [skyfix-e]=$vega [skyfix-er]="$vega -r 1013/-5"
    [skyfix-sun]="-b sun $moment" [skyfix-moon]="-b moon $moment"
    [skyfix-jupiter]="-b jupiter $moment"
    [skyfix-w]="$args -z 6 -w" [skyfix-sun-w]="-b sun $moment -w"
    [skyfix-moon-w]="-b moon $moment -w" [skyfix-e-w]="$vega -w"
    [skyfix-vega]="-b vega $moment" [skyfix-vega-w]="-b vega $moment -w"
    [skyfix-m31]="-b M31 $moment" [skyfix-m31-w]="-b M31 $moment -w"
    [skyfix-sun-n]="-b sun $moment -n" [skyfix-moon-n]="-b moon $moment -n"
    [skyfix-jupiter-n]="-b jupiter $moment -n"
    [skyfix-moonpole-n]="-b moon -a -88o24 -o 17o11 -d 1/25/2000 -t 4:36 -z 0 -n"
    [skyfix-polar-n]="-b sun -a 89 -o 0 -d 11/1/2026 -t 12:00 -z 0 -n"
    [skyfix-moon-c]="-b moon $moment -c 1440 -s 1m"
)
clean=(env -i TZ=UTC0)

# run NAME [TOOL...]: runs one of the programs with its words, under TOOL
# if given.
run() {
    local n=$1 w=()
    shift
    eval "w=(${words[$n]-})"
    "${clean[@]}" "$@" "$bin/$n" "${w[@]}"
}

# Every program but true must print its example's report, byte for byte,
# or the figures compare different jobs.
declare -A expected=(
    [skyfix]=example1.txt [skyfix-static]=example1.txt
    [floor]=example1.txt [floor-static]=example1.txt
    [skyfix-e]=vega-j2000.txt [skyfix-er]=vega-j2000-air.txt
)
for n in "${!expected[@]}"; do
    if ! run "$n" | cmp -s "tests/golden/${expected[$n]}" -; then
        echo "bench: $n does not print the report of" \
             "tests/golden/${expected[$n]}" >&2
        exit 2
    fi
done

# The runs of -b and -w have no golden report (the tests hold their
# figures): each must end with status 0, write nothing on standard error
# and print the lines of its job.  A body's report is five lines, the first
# three those of the first example in zone 6 (the same moment and place).
# -w adds to the five lines of the same run without it one line with a
# rising, a transit and a setting (each object has all three on these
# days), and for the Sun the twilight's line.
# lines NAME FIRST LAST: lines FIRST to LAST of what the run NAME printed.
lines() { sed -n "$2,$3p" "$bin/out-$1"; }
hhmmss="[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"
declare -A before=(
    [skyfix-w]=example1-zone6.txt [skyfix-e-w]=vega-j2000.txt
    [skyfix-sun-w]=skyfix-sun [skyfix-moon-w]=skyfix-moon
    [skyfix-vega-w]=skyfix-vega [skyfix-m31-w]=skyfix-m31
)
# -n adds to the five lines of the same run without it the line of the
# next events, each found here, and for the Sun the next twilights' line.
for n in skyfix-sun skyfix-moon skyfix-jupiter \
         skyfix-w skyfix-e-w skyfix-sun-w skyfix-moon-w \
         skyfix-vega skyfix-m31 skyfix-vega-w skyfix-m31-w \
         skyfix-sun-n skyfix-moon-n skyfix-jupiter-n skyfix-moonpole-n \
         skyfix-polar-n skyfix-moon-c; do
    ok=1
    run "$n" >"$bin/out-$n" 2>"$bin/err-$n" || ok=
    [ -s "$bin/err-$n" ] && ok=
    case $n in
    *-n)
        [[ $(lines "$n" 1 1) == "$(sed -n 1p tests/golden/example1.txt)" ]] ||
            ok=
        [[ $(lines "$n" 5 5) == "hour angle = "* ]] || ok=
        when="[0-9]+/[0-9]+/[0-9]+ $hhmmss"
        events=$(lines "$n" 6 6)
        for e in "^next: " "rises $when" "transit $when at [-+]" \
                 "sets $when"; do
            [[ $events =~ $e ]] || ok=
        done
        want=6
        case $n in
        skyfix-sun-n | skyfix-polar-n)
            want=7
            [[ $(lines "$n" 7 7) == "next twilight: civil "* ]] || ok=
            ;;
        skyfix-moon-n | skyfix-moonpole-n)
            want=7
            [[ $(lines "$n" 7 7) == "moon: "*"% lit, "* ]] || ok=
            ;;
        esac
        ;;
    *-w)
        b=${before[$n]}
        if [ -f "tests/golden/$b" ]; then
            first=$(cat "tests/golden/$b")
        else
            first=$(cat "$bin/out-$b")
        fi
        [ "$(lines "$n" 1 5)" = "$first" ] || ok=
        events=$(lines "$n" 6 6)
        for e in "rises $hhmmss" "transit $hhmmss at [-+]" "sets $hhmmss"; do
            [[ $events =~ $e ]] || ok=
        done
        want=6
        if [ "$n" = skyfix-sun-w ]; then
            want=7
            [[ $(lines "$n" 7 7) == "twilight: civil "* ]] || ok=
        fi
        if [ "$n" = skyfix-moon-w ]; then
            want=7
            [[ $(lines "$n" 7 7) == "moon: "*"% lit, "* ]] || ok=
        fi
        ;;
    *-c)
        # The table's first report is the run's at its first moment, and
        # each of its 1,440 reports has five lines.
        [ "$(lines "$n" 1 5)" = "$(cat "$bin/out-skyfix-moon")" ] || ok=
        [[ $(lines "$n" 7200 7200) == "hour angle = "* ]] || ok=
        want=7200
        ;;
    *)
        [ "$(lines "$n" 1 3)" = "$(sed -n 1,3p tests/golden/example1-zone6.txt)" ] ||
            ok=
        [[ $(lines "$n" 4 4) == "right ascension = "* ]] || ok=
        [[ $(lines "$n" 5 5) == "hour angle = "* ]] || ok=
        want=5
        ;;
    esac
    [ "$(wc -l <"$bin/out-$n")" = "$want" ] || ok=
    if [ -z "$ok" ]; then
        echo "bench: $n does not print its report: skyfix ${words[$n]}" >&2
        cat "$bin/out-$n" "$bin/err-$n" >&2
        exit 2
    fi
done

declare -A instr wall rss

echo "bench: counting instructions with callgrind" >&2
for n in "${names[@]}"; do
    instr[$n]=$(run "$n" valgrind --tool=callgrind \
                    --callgrind-out-file=/dev/null 2>&1 >/dev/null |
                sed -n 's/^==[0-9]*== Collected : //p')
done

# The instruction ceilings of the runs of -b and -w, each about 1.2 times
# what it counted when set (Debian 12, x86-64: glibc 2.36, ERFA 2.0,
# GCC 12), so that another libc or compiler has room and a second frame
# of the date or a search at full cost does not.  The start of a process,
# about 127,000 (the dynamic loader), is in every count; a full frame of
# the date, nearly all of it ERFA's Earth ephemeris (eraEpv00, 328,000),
# costs 372,000.
declare -A ceiling=(
    # -b: one full frame, as for -e, then the body.  The Sun: 525,687;
    # the Moon, with its series (ELP/MPP02 as cut, 61,000 an evaluation,
    # two in the light-time loop): 648,215; Jupiter, its orbit (VSOP87 as
    # cut, 32,000) three times in the loop: 622,091.  A second frame
    # misses each.
    [skyfix-sun]=640000
    [skyfix-moon]=760000
    [skyfix-jupiter]=740000
    # -w on the plain model: the day's search, 22 evaluations of the plain
    # model, adds 26,000 to the plain run: 181,063.  Held closer, 1.13
    # times, so that a search twice as long misses.
    [skyfix-w]=205000
    # -w on the full model: the report's frame, two more at the ends of the
    # local day (729,000; the Moon's 1,158,000, with its series seven
    # times there), and 23 to 40 evaluations interpolated between them,
    # some 7,000 each.  The Sun (rising, transit, setting, three
    # twilights): 1,537,760; the Moon: 2,010,835; Vega with -e 2000:
    # 1,443,400.  A fourth full frame misses each: the Moon's is held to
    # 1.17 times for it.  The Moon's line (its phase, and the search for
    # its next four principal phases: three of eraEpv00's places for the
    # Earth's orbit over five weeks, and some 20 steps of the search, each
    # the Moon's series twice) brings the Moon's to 7,728,680 (2,010,835
    # before the line), held to 1.2 times.
    [skyfix-sun-w]=1850000
    [skyfix-moon-w]=9300000
    [skyfix-e-w]=1750000
    # -b with a star of the catalogue: one full frame, then the star moved
    # by its space motion (eraPmsafe) and seen (eraAtciq): Vega: 531,129;
    # M31, which does not move: 527,746.  With -w, as for -e, the star
    # moved again at each evaluation: Vega 1,521,036, M31 1,433,616.  A
    # second frame misses the first two, a fourth full frame the others.
    [skyfix-vega]=640000
    [skyfix-vega-w]=1830000
    [skyfix-m31]=640000
    [skyfix-m31-w]=1720000
    # -n: the search of -w over a day from the moment, and over more where
    # an event is not found in the first, passing over the days in which
    # no wanted level can be reached.  The Sun, the Moon and Jupiter at the
    # first example: a day each (the Sun's, 1,542,028), or two (Jupiter,
    # 3,640,559); the Moon at its worst place, ten spans and eleven places
    # between them: 11,661,583; the polar night at 89 N, seven spans and
    # fourteen places: 8,419,176.  The Sun's and the Moon's are held to
    # 1.13 times, so that a second day's search misses.  The Moon's line
    # adds its phase search, as with -w: the Moon's run 7,753,609 and at
    # its worst place 17,369,528 (build/, the tests' build), held to 1.2
    # times.
    [skyfix-sun-n]=1750000
    [skyfix-moon-n]=9300000
    [skyfix-jupiter-n]=4400000
    [skyfix-moonpole-n]=20900000
    [skyfix-polar-n]=10100000
    # -c 1440 -s 1m: a day of the Moon a minute apart, 31,357,872: twenty
    # points of the course two hours apart, each a full frame and the
    # Moon's series (some 440,000), and for each moment the rest of a
    # place and its report (some 15,000).  A full frame a moment would
    # cost 716,000,000.  Held to 1.2 times.
    [skyfix-moon-c]=37600000
)

# The runs that these hold, with their labels in the tables.
held=(skyfix-sun skyfix-moon skyfix-jupiter
      skyfix-w skyfix-sun-w skyfix-moon-w skyfix-e-w
      skyfix-vega skyfix-vega-w skyfix-m31 skyfix-m31-w
      skyfix-sun-n skyfix-moon-n skyfix-jupiter-n skyfix-moonpole-n
      skyfix-polar-n skyfix-moon-c)
declare -A label=(
    [skyfix-sun]="-b sun" [skyfix-moon]="-b moon"
    [skyfix-jupiter]="-b jupiter" [skyfix-w]="-R/-D -w"
    [skyfix-sun-w]="-b sun -w" [skyfix-moon-w]="-b moon -w"
    [skyfix-e-w]="-e 2000 -w (Vega)"
    [skyfix-vega]="-b vega" [skyfix-vega-w]="-b vega -w"
    [skyfix-m31]="-b M31" [skyfix-m31-w]="-b M31 -w"
    [skyfix-sun-n]="-b sun -n" [skyfix-moon-n]="-b moon -n"
    [skyfix-jupiter-n]="-b jupiter -n"
    [skyfix-moonpole-n]="-b moon -n, 88 24' S"
    [skyfix-polar-n]="-b sun -n, 89 N, night"
    [skyfix-moon-c]="-b moon -c 1440 -s 1m"
)
# underceiling NAME: "ok" when the run NAME's count is within its ceiling.
underceiling() {
    if ((instr[$1] <= ceiling[$1])); then echo ok; else echo MISSED; fi
}

if [ -n "$only" ]; then
    echo
    echo "skyfix $args  (TZ=UTC0, empty environment)"
    echo
    printf '  %-24s %12s %12s %12s\n' "" instructions "minimal C" ratio
    missed=0
    for s in skyfix skyfix-static; do
        f=floor${s#skyfix}
        r=$(awk -v a="${instr[$s]}" -v b="${instr[$f]}" \
                'BEGIN { printf "%.3f", a / b }')
        v=$(awk -v r="$r" 'BEGIN { print (r <= 1.1) ? "ok" : "MISSED" }')
        printf '  %-24s %12s %12s %12s  %s\n' "$s" "${instr[$s]}" \
            "${instr[$f]}" "$r" "target <= 1.1: $v"
        [ "$v" = ok ] || missed=1
    done
    v=ok
    ((instr[skyfix-static] < instr[true])) || { v=MISSED; missed=1; }
    printf '  %-24s %12s %25s  %s\n' /bin/true "${instr[true]}" "" \
        "target skyfix-static < /bin/true: $v"
    printf '  %-24s %12s\n' "skyfix -e 2000" "${instr[skyfix-e]}" \
        "skyfix -e 2000 -r" "${instr[skyfix-er]}"
    echo
    echo "the bodies, the day's and the next events: skyfix -b NAME $moment [-w] [-n]"
    printf '  %-24s %12s %12s\n' "" instructions ceiling
    for n in "${held[@]}"; do
        v=$(underceiling "$n")
        printf '  %-24s %12s %12s  %s\n' "${label[$n]}" "${instr[$n]}" \
            "${ceiling[$n]}" "$v"
        [ "$v" = ok ] || missed=1
    done
    exit $missed
fi

echo "bench: measuring peak memory with GNU time" >&2
for ((i = 0; i < RSSRUNS; i++)); do
    for n in "${names[@]}"; do
        run "$n" /usr/bin/time -a -o "$bin/rss-$n" -f %M >/dev/null
    done
done
for n in "${names[@]}"; do
    rss[$n]=$(sort -n "$bin/rss-$n" | sed -n "$(((RSSRUNS + 1) / 2))p")
done

echo "bench: timing $RUNS runs of each with hyperfine" >&2
per=$(((RUNS + ROUNDS - 1) / ROUNDS))
forward=()
for n in "${names[@]}"; do
    case $n in
    skyfix*) forward+=(-n "$n" "$bin/$n ${words[$n]}") ;;
    *) forward+=(-n "$n" "$bin/$n") ;;
    esac
done
backward=()
for ((i = ${#names[@]} - 1; i >= 0; i--)); do
    backward+=("${forward[@]:3*i:3}")
done
for ((r = 0; r < ROUNDS; r++)); do
    if ((r % 2 == 0)); then order=("${forward[@]}"); else order=("${backward[@]}"); fi
    "${clean[@]}" hyperfine -N --style none --warmup "$WARMUP" --runs "$per" \
        --export-json "$bin/wall-$r.json" "${order[@]}" \
        >/dev/null 2>>"$bin/hyperfine.log"
done
for n in "${names[@]}"; do
    # Median of all runs, in microseconds.
    wall[$n]=$(printf '%.1f' "$(jq -s -r --arg n "$n" '
        [.[].results[] | select(.command == $n) | .times[]] | sort
        | (.[(length - 1) / 2 | floor] + .[length / 2 | floor]) / 2 * 1e6
        ' "$bin"/wall-*.json)")
done

echo "bench: timing one calculation in-process with Google Benchmark" >&2
ns=$("${clean[@]}" build-bench/bench/inprocess --benchmark_repetitions=5 \
         --benchmark_report_aggregates_only=true --benchmark_format=csv \
         2>/dev/null | awk -F, '$1 == "\"run_example_median\"" {
             printf "%.0f", $3 }')
[ -n "$ns" ] || { echo "bench: the in-process benchmark failed" >&2; exit 2; }

# ratio A B: A / B to three decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
# within A LIMIT: "ok" when A <= LIMIT, else "MISSED".
within() {
    awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "ok" : "MISSED" }'
}
row() { printf '  %-24s %12s %12s %12s\n' "$@"; }

verdicts=()
# table SKYFIX FLOOR: the rows of one build.
table() {
    local s=$1 f=$2 vi vt vm
    row "$s" "${instr[$s]}" "${wall[$s]}" "${rss[$s]}"
    row "minimal C program" "${instr[$f]}" "${wall[$f]}" "${rss[$f]}"
    row /bin/true "${instr[true]}" "${wall[true]}" "${rss[true]}"
    row "skyfix / minimal C" "$(ratio "${instr[$s]}" "${instr[$f]}")" \
        "$(ratio "${wall[$s]}" "${wall[$f]}")" \
        "$(ratio "${rss[$s]}" "${rss[$f]}")"
    row "skyfix / true" "$(ratio "${instr[$s]}" "${instr[true]}")" \
        "$(ratio "${wall[$s]}" "${wall[true]}")" \
        "$(ratio "${rss[$s]}" "${rss[true]}")"
    vi=$(within "$(ratio "${instr[$s]}" "${instr[$f]}")" 1.1)
    vt=$(within "$(ratio "${wall[$s]}" "${wall[$f]}")" 1.1)
    vm=$(within "$(ratio "${rss[$s]}" "${rss[$f]}")" 1.1)
    row "target <= 1.1 x minimal C" "$vi" "$vt" "$vm"
    verdicts+=("$vi" "$vt" "$vm")
}

echo
echo "skyfix $args  (TZ=UTC0, empty environment)"
echo "wall time: median of $((per * ROUNDS)) runs in $ROUNDS rounds," \
     "each after $WARMUP warm-up runs; peak memory: median of $RSSRUNS runs"
echo
row "" instructions "wall (us)" "peak (KiB)"
echo "default build (cmake -S . -B build)"
table skyfix floor
echo "static build (cmake -S . -B build -DSKYFIX_STATIC=ON)"
table skyfix-static floor-static
vs=$(within "${instr[skyfix-static]}" "$((instr[true] - 1))")
row "target < /bin/true" "$vs" "" ""
vn=$(within "$ns" 1999)
echo
echo "one calculation in-process: $ns ns  (target < 2000 ns: $vn)"
verdicts+=("$vs" "$vn")

# The full model costs more, but a run must stay within 1.3 times the wall
# time of a plain one.
echo
echo "the full model, default build, on Vega: skyfix ${words[skyfix-e]}"
row "" instructions "wall (us)" "peak (KiB)"
row "-e 2000" "${instr[skyfix-e]}" "${wall[skyfix-e]}" "${rss[skyfix-e]}"
row "-e 2000 -r 1013/-5" "${instr[skyfix-er]}" "${wall[skyfix-er]}" \
    "${rss[skyfix-er]}"
for n in skyfix-e skyfix-er; do
    r=$(ratio "${wall[$n]}" "${wall[skyfix]}")
    v=$(within "$r" 1.3)
    row "$n / plain skyfix" "" "$r" "target <= 1.3: $v"
    verdicts+=("$v")
done

# A body costs what -e costs, and within the same 1.3 times the wall time
# of a plain run; the day's events, within 1.5 times.  Each run within its
# instruction ceiling too.
echo
echo "the bodies, the day's and the next events, default build: skyfix -b NAME $moment [-w] [-n]"
printf '  %-24s %12s %12s %12s %12s\n' "" instructions "wall (us)" \
    "peak (KiB)" "/ plain"
for n in "${held[@]}"; do
    # -n: within 3 times for the Sun and the planets, 5 for the Moon, 10
    # for a search of most of a year.  A day of the Moon a minute apart,
    # 1,440 answers, within the time of 30 runs of one.
    case $n in
    *-c) limit=30 ;;
    *-w) limit=1.5 ;;
    skyfix-polar-n) limit=10 ;;
    skyfix-moon*-n) limit=5 ;;
    *-n) limit=3 ;;
    *) limit=1.3 ;;
    esac
    r=$(ratio "${wall[$n]}" "${wall[skyfix]}")
    vt=$(within "$r" "$limit")
    vi=$(underceiling "$n")
    printf '  %-24s %12s %12s %12s %12s  %s\n' "${label[$n]}" "${instr[$n]}" \
        "${wall[$n]}" "${rss[$n]}" "$r" \
        "wall <= $limit: $vt; instructions <= ${ceiling[$n]}: $vi"
    verdicts+=("$vt" "$vi")
done

case " ${verdicts[*]} " in
*" MISSED "*) exit 1 ;;
esac
exit 0
