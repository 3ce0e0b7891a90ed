#!/bin/bash
# Prints a fenced block of the README: the Nth (from 1) in the section
# whose heading is "## SECTION", without its fences, so that scripts run
# and check the commands the README shows rather than copies of them.
# Fails when there is no such block.
#
# Usage: tools/readme-block.sh SECTION N [README]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SECTION N [README]" >&2; exit 2; }
readme=${3:-$(dirname "$0")/../README.md}
awk -v section="## $1" -v want="$2" '
    /^## / && !inside { here = ($0 == section); next }
    /^```/ {
        if (inside) { inside = 0; if (here && n == want) exit }
        else { inside = 1; if (here) n++ }
        next
    }
    inside && here && n == want { print; found = 1 }
    END { exit !found }' "$readme"
