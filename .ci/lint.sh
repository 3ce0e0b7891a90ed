#!/bin/bash
# CI: static analysis of src/: clang-tidy with the checks of .clang-tidy, on
# the compile commands that CMake writes, and cppcheck.  Any finding
# fails the run.
# Needs: cmake, g++ (to configure), clang-tidy, cppcheck.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LINT_BUILD:-build-lint}
cmake -S . -B "$build" -DSKYFIX_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  >/dev/null

# One clang-tidy process per file: clang-tidy 14 run on several files at
# once carries the analyzer's va_list state from one file into the next
# and reports va_lists that are initialised as not.
tidy() {
  local log rc=0
  log=$(clang-tidy -p "$build" --quiet "$1" 2>&1) || rc=$?
  # The count of warnings from system headers, which are not shown, is
  # only noise.
  grep -v 'warnings\? generated\.$' <<<"$log" || true
  return $rc
}
export -f tidy
export build
echo "clang-tidy: $(clang-tidy --version | grep -m1 version)"
find src -name '*.cpp' -print0 | sort -z |
  xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy "$0"'

echo "cppcheck: $(cppcheck --version)"
cppcheck --std=c++20 --language=c++ -I src -I "$build/generated" \
  --enable=warning,style,performance,portability --inconclusive \
  --error-exitcode=1 --quiet --inline-suppr src/

echo "lint: clean"
