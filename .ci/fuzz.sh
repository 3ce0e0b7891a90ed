#!/bin/bash
# Builds the libFuzzer targets (clang, with ASan and UBSan) and runs each
# for a bounded time from its seed corpus in fuzz/corpus.  The corpus is
# copied to a scratch folder, so the repository is never changed.  Any
# finding (a crash, a sanitizer report or a violated property) fails the
# run; the input that caused it is printed and kept in the scratch folder.
# Needs: clang, libclang-rt-14-dev.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_JOBS     targets run side by side (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
build=${FUZZ_BUILD:-build-fuzz}
targets="hms dms triple date zone epochair cmdline"

CXX=clang++ cmake -S . -B "$build" -DSKYFIX_FUZZ=ON -DSKYFIX_TESTS=OFF \
  -DSKYFIX_WERROR=ON
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-fuzz.XXXXXX")
echo "fuzzing ${seconds}s per target, $jobs at a time, in $scratch"

fuzzone() {
  local t=$1 dir=$scratch/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  cp fuzz/corpus/"$t"/* "$dir/corpus/"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$dir/findings/" \
       "$dir/corpus" >"$dir/log" 2>&1; then
    echo ok >"$dir/result"
  else
    echo failed >"$dir/result"
  fi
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

status=0
printf '%-8s %12s %10s  %s\n' target executions exec/s result
for t in $targets; do
  dir=$scratch/$t
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log")
  result=$(cat "$dir/result" 2>/dev/null || echo failed)
  if [ -n "$(ls -A "$dir/findings")" ]; then
    result=failed
  fi
  printf '%-8s %12s %10s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$result"
  if [ "$result" != ok ]; then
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
