#!/bin/bash
# Runs every example command of the README and of the manual page as a
# reader would paste it, and checks that it prints what the text shows;
# the one checker of both documents (CTest runs it on the build's skyfix,
# .ci/package.sh on the packaged one).
#
# An example is a line that begins with "$ skyfix" (with the lines that a
# trailing backslash continues): in a fenced block of README.md, and in the
# manual page as groff and mandoc render it; and the run of skyfix that
# ends the README's quick start, whose report the README shows after it.  The command is run by bash
# with the skyfix under test first in PATH and TZ=UTC0 (the examples in the
# default zone show "(CST)"); it must exit with status 0 and write nothing
# on standard error.  The lines after it, up to the next command or the end
# of its block, are its output: the README's must match byte for byte,
# the rendered page's (where tabs became blanks) blank for blank run.
# Each command of the README must also be a line of
# tests/golden/commands.txt, and the report it shows that line's golden
# file, written by hand: so the README shows no report that the tests do
# not hold the program to.
#
# Usage: tools/check-examples.sh [--no-page] SKYFIX [README [PAGE]]
#   --no-page        the README alone (where groff or mandoc is missing)
#   SKYFIX_LAUNCHER  words that run SKYFIX, separated by '|' (an emulator
#                    in a cross build), if any
# Needs: bash, groff (groff-base), mandoc.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
withpage=1
if [ "${1:-}" = --no-page ]; then
    withpage=0
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--no-page] SKYFIX [README [PAGE]]" >&2; exit 2; }
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readme=$(realpath "${2:-$top/README.md}")
page=$(realpath "${3:-$top/skyfix.1}")
cd "$top"
[ -x "$bin" ] || { echo "check-examples: $bin is not a program" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-examples.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
if [ -n "${SKYFIX_LAUNCHER:-}" ]; then
    IFS='|' read -r -a launcher <<<"$SKYFIX_LAUNCHER"
    printf '#!/bin/sh\nexec%s "%s" "$@"\n' "$(printf ' "%s"' "${launcher[@]}")" \
        "$bin" >"$scratch/bin/skyfix"
    chmod +x "$scratch/bin/skyfix"
else
    ln -s "$bin" "$scratch/bin/skyfix"
fi

# The golden reports by their commands: tests/golden/commands.txt holds
# lines of a file's name, a tab and the command.
declare -A golden=()
while IFS=$'\t' read -r file command; do
    [[ -z $file || $file == \#* ]] && continue
    golden[$command]=$top/tests/golden/$file
done <"$top/tests/golden/commands.txt"

# The README's fenced blocks, and the rendered page's paragraphs, as
# blocks separated by a line holding a single NUL-free marker.
mark='--8<--'
awk -v mark="$mark" '
    /^```/ { if (inside) print mark; inside = !inside; next }
    inside' "$readme" >"$scratch/readme.blocks"
render() {
    # Common indentation off, each paragraph a block.
    sed 's/^       //' | awk -v mark="$mark" '
        /^[[:space:]]*$/ { print mark; next } { print }'
}
if [ "$withpage" = 1 ]; then
    groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | render >"$scratch/groff.blocks"
    mandoc -Tutf8 "$page" | sed 's/.\x08//g' | render >"$scratch/mandoc.blocks"
fi

failures=0
count=0
# check NAME EXACT: runs the examples of the blocks in $scratch/NAME.blocks.
check() {
    local name=$1 exact=$2 line cmd want indent
    local -a lines=()
    mapfile -t lines <"$scratch/$name.blocks"
    local i=0 n=${#lines[@]}
    while ((i < n)); do
        line=${lines[i]}
        if [[ ! $line =~ ^([[:space:]]*)\$\ skyfix ]]; then
            i=$((i + 1))
            continue
        fi
        indent=${#BASH_REMATCH[1]}
        cmd=${line:indent+2}
        while [[ $cmd == *\\ ]] && ((i + 1 < n)); do
            i=$((i + 1))
            cmd+=$'\n'${lines[i]}
        done
        i=$((i + 1))
        want=
        while ((i < n)) && [[ ${lines[i]} != "$mark" ]] &&
              [[ ! ${lines[i]} =~ ^[[:space:]]*\$\  ]]; do
            want+=${lines[i]:indent}$'\n'
            i=$((i + 1))
        done
        count=$((count + 1))
        run "$name" "$exact" "$cmd" "$want"
    done
}

# run NAME EXACT COMMAND WANT: runs one command and compares.  A command
# shown more than once (in the README and the page, or as both renderers
# show the page) runs once, and each showing is compared with that run.
declare -A ran=()
run() {
    local name=$1 exact=$2 cmd=$3 want=$4 status=0 got dir
    dir=${ran[$cmd]:-}
    if [ -z "$dir" ]; then
        dir=$scratch/run${#ran[@]}
        mkdir "$dir"
        (cd "$scratch" && env -i PATH="$scratch/bin:/usr/bin:/bin" TZ=UTC0 \
            LC_ALL=C bash -c "$cmd" >"$dir/out" 2>"$dir/err") || status=$?
        echo "$status" >"$dir/status"
        ran[$cmd]=$dir
    fi
    status=$(<"$dir/status")
    got=$(cat "$dir/out"; echo x)
    got=${got%x}
    if [ "$exact" = 0 ]; then
        got=$(printf '%s' "$got" | sed 's/[[:space:]][[:space:]]*/ /g; s/ $//')
        want=$(printf '%s' "$want" | sed 's/[[:space:]][[:space:]]*/ /g; s/ $//')
    fi
    local why=
    [ "$status" -eq 0 ] || why="exit status $status"
    [ ! -s "$dir/err" ] || why="${why:+$why, }standard error: $(cat "$dir/err")"
    if [ -n "$want" ] && [ "$got" != "$want" ]; then
        why="${why:+$why, }its output is not the one shown"
    fi
    if [ -z "$want" ] && [ ! -s "$dir/out" ]; then
        why="${why:+$why, }no output"
    fi
    # The README's reports are the golden ones.
    if [ "$exact" = 1 ]; then
        local file=${golden[$cmd]:-} held
        if [ -z "$file" ]; then
            why="${why:+$why, }not a command of tests/golden/commands.txt"
        else
            held=$(cat "$file"; echo x)
            [ "${held%x}" = "$want" ] ||
                why="${why:+$why, }the report shown is not ${file#"$top"/}"
        fi
    fi
    if [ -n "$why" ]; then
        failures=$((failures + 1))
        printf 'check-examples: %s: $ %s\n  %s\n' "$name" "$cmd" "$why" >&2
        if [ -n "$want" ]; then
            diff <(printf '%s' "$want") <(printf '%s' "$got") >&2 || true
        fi
    fi
}

check readme 1
if [ "$withpage" = 1 ]; then
    check groff 0
    check mandoc 0
else
    echo "check-examples: the manual page's examples are not checked (--no-page)"
fi

# The quick start's first line ends by running build/skyfix; the block
# after it shows what that prints.
quick=$(tools/readme-block.sh "Quick start" 1 "$readme")
case $quick in
*"&& build/skyfix "*)
    count=$((count + 1))
    run "quick start" 1 "${quick##*&& build/}" \
        "$(tools/readme-block.sh "Quick start" 2 "$readme")"$'\n'
    ;;
*)
    echo "check-examples: the quick start does not end by running build/skyfix" >&2
    failures=$((failures + 1))
    ;;
esac

if [ "$count" -eq 0 ]; then
    echo "check-examples: no example found" >&2
    exit 1
fi
if [ "$failures" -ne 0 ]; then
    echo "check-examples: $failures of $count examples failed" >&2
    exit 1
fi
echo "check-examples: $count examples as shown (${#ran[@]} commands run)"
