#!/bin/bash
# CI: static analysis of src/: clang-format's house style (.clang-format),
# clang-tidy with the checks of .clang-tidy, on the compile commands that
# CMake writes, and cppcheck; then no writable global data in the built
# objects.  Any finding fails the run.
# Needs: cmake, g++, clang-format, clang-tidy, cppcheck, binutils.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LINT_BUILD:-build-lint}
cmake -S . -B "$build" -DSKYFIX_TESTS=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  >/dev/null

echo "clang-format: $(clang-format --version)"
find src \( -name '*.cpp' -o -name '*.hpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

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

cmake --build "$build" -j "$(nproc)" --target skyfix >/dev/null
tools/check-globals.sh "$build"

echo "lint: clean"
