#!/bin/bash
# CI: builds the libFuzzer targets (clang, with ASan and UBSan) and runs
# each for a bounded time from its seed corpus in fuzz/corpus.  The corpus
# is copied to a scratch folder, so the repository is never changed.  A
# crash, a sanitizer report or a violated property fails the run; the
# input that caused it is printed and kept in the scratch folder.
#
# An input that was slow in the run (libFuzzer keeps it as slow-unit-* or
# timeout-*) may only have met a busy machine: it is run again alone, and
# fails the run only when it is slow alone too (over FUZZ_ALONE_MS);
# otherwise it is reported and the run goes on.
# Needs: cmake, make, clang, libclang-rt-dev.
#   FUZZ_SECONDS   time per target (default 60)
#   FUZZ_JOBS      targets run side by side (default: the number of cores)
#   FUZZ_TIMEOUT   seconds after which one input counts as hung (default 60)
#   FUZZ_ALONE_MS  the most that a slow input may take alone (default 1000)
#   FUZZ_OPTIONS   further libFuzzer options for every target
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
timeout=${FUZZ_TIMEOUT:-60}
alone_ms=${FUZZ_ALONE_MS:-1000}
read -r -a options <<<"${FUZZ_OPTIONS:-}"
targets="hms dms triple date zone epochair body cmdline catalogue lines"

CXX=clang++ cmake -S . -B "$build" -DSKYFIX_FUZZ=ON -DSKYFIX_TESTS=OFF \
  -DSKYFIX_WERROR=ON
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-fuzz.XXXXXX")
echo "fuzzing ${seconds}s per target, $jobs at a time, in $scratch"

fuzzone() {
  local t=$1 dir=$scratch/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  cp fuzz/corpus/"$t"/* "$dir/corpus/"
  local rc=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="$timeout" \
    -print_final_stats=1 -artifact_prefix="$dir/findings/" "${options[@]}" \
    "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/status"
}

running=0
for t in $targets; do
  fuzzone "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

# alone TARGET FILE: runs one input alone and prints its time in
# milliseconds; fails when the input crashes or hangs.
alone() {
  local log
  log=$("$build/fuzz/fuzz_$1" -timeout="$timeout" "$2" 2>&1) || {
    printf '%s\n' "$log" | tail -n 20 >&2
    return 1
  }
  sed -n 's/^Executed .* in \([0-9][0-9]*\) ms$/\1/p' <<<"$log"
}

status=0
printf '%-8s %12s %10s  %s\n' target executions exec/s result
for t in $targets; do
  dir=$scratch/$t
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
  # The findings: every one fails the run but slow inputs that are quick
  # alone.  A fuzzer that failed with no finding at all fails it too.
  result=ok
  notes=()
  [ "$(cat "$dir/status")" = 0 ] || result=failed
  loadonly=0
  for f in "$dir"/findings/*; do
    [ -e "$f" ] || continue
    case $(basename "$f") in
    slow-unit-* | timeout-*)
      if ms=$(alone "$t" "$f") && [ -n "$ms" ] && [ "$ms" -le "$alone_ms" ]; then
        notes+=("$(basename "$f"): slow in the run, ${ms} ms alone: not a finding")
        loadonly=1
        rm -f "$f"
      else
        notes+=("$(basename "$f"): slow alone too (${ms:-no time} ms)")
        result=failed
      fi
      ;;
    *)
      notes+=("$(basename "$f")")
      result=failed
      ;;
    esac
  done
  # A timeout that proved quick alone stopped this target's run early;
  # with nothing else found, that is no failure.
  if [ "$result" = failed ] && [ "$loadonly" = 1 ] &&
     [ -z "$(ls -A "$dir/findings")" ] &&
     grep -q 'ERROR: libFuzzer: timeout' "$dir/log"; then
    result="ok (stopped early by a timeout under load)"
  fi
  printf '%-8s %12s %10s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$result"
  for n in "${notes[@]}"; do
    echo "    $n"
  done
  if [ "$result" = failed ]; then
    status=1
    echo "--- $t: the end of its log"
    tail -n 40 "$dir/log"
    for f in "$dir"/findings/*; do
      [ -e "$f" ] || continue
      echo "--- $t: finding $f (hex)"
      od -A d -t x1 -v "$f" | head -n 20
    done
  fi
done
if [ "$status" -eq 0 ]; then
  rm -rf "$scratch"
fi
exit $status
