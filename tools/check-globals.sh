#!/bin/bash
# Checks that skyfix keeps no writable global data of its own: no symbol of
# its library or its main lies in a writable section (.data, .bss and their
# kin).  Tables of pointers land in .data.rel.ro, which the loader makes
# read-only once it has relocated them, and are not counted.
#
# Usage: tools/check-globals.sh BUILD-FOLDER
#   after a build of skyfix in that folder.
# Needs: binutils (objdump).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD-FOLDER" >&2; exit 2; }
build=$1
objects=("$build/libskyfixlib.a" "$build/CMakeFiles/skyfix.dir/src/driver/main.cpp.o")
for o in "${objects[@]}"; do
    [ -e "$o" ] || { echo "check-globals: $o is missing: build skyfix first" >&2; exit 2; }
done
# objdump -t: the section is the field after the flags; a symbol of an
# object (O) in a section whose name begins .data or .bss, but
# .data.rel.ro, is writable data.
found=$(objdump -t -C "${objects[@]}" |
    awk '$0 ~ / O / {
             for (i = 1; i <= NF; i++)
                 if ($i ~ /^\.(data|bss|tbss|tdata)/ && $i !~ /^\.data\.rel\.ro/) {
                     print; break
                 }
         }')
if [ -n "$found" ]; then
    echo "check-globals: writable global data:" >&2
    echo "$found" >&2
    exit 1
fi
echo "check-globals: no writable global data"
