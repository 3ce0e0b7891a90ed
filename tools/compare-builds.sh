#!/bin/bash
# Runs the same command lines through two builds of skyfix and counts the
# ones whose output differs in any byte: standard output, standard error or
# exit status.  A change that sets out to keep what skyfix prints (a new
# shape of the code, a new option) is held to every line of it.
#
# The command lines are pseudo-random but the same on every run, and cover
# every option: stars of the date, catalogue places with and without air,
# the bodies, the day's events, and refusals (bad values, repeated,
# clashing, unknown and missing options, junk words).  Each runs with
# LC_ALL=C and TZ=UTC0; every line gives -d and -t but for a share that
# reads the clock, pinned with faketime where it is installed.
#
# Usage: tools/compare-builds.sh OLD-SKYFIX NEW-SKYFIX [COUNT]
#   COUNT command lines (default 5000).  Prints the first differing lines
#   and a count; exit status 1 when any differs.
# Needs: awk, cmp; faketime (Debian: faketime) for the lines that read the
# clock, else they are left out.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD-SKYFIX NEW-SKYFIX [COUNT]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
count=${3:-5000}
faketime=$(command -v faketime || true)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-compare.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Both run as "skyfix", found on the PATH, since the diagnostics show the
# name a program was invoked by.
mkdir "$scratch/old" "$scratch/new"
cp "$old" "$scratch/old/skyfix"
cp "$new" "$scratch/new/skyfix"

awk -v n="$count" -v clock="${faketime:+1}" 'BEGIN {
    srand(20261217)
    split("sun moon mercury venus mars jupiter saturn uranus neptune Sun MOON pluto", body, " ")
    split("25h 12h61m -3h 5x 1e3 12h30m15s 0 24 23h59m59.9s 1.5.5", badra, " ")
    split("91 -90.5 45o61 x -0o0o1 90 -90 +45 1e1 --5", baddec, " ")
    split("13/1/2020 2/30/2020 0/1/2020 1/0/2020 1/1/0 1/1/999 1/1/-5 12/31/5620572 12/31/5620573 1/1 1-1-2020 99999999999/1/1", baddate, " ")
    split("25 -25 5.3 5:60 -0:30 12.25 +3 5:30:00 x 24 -24 5.05", zones, " ")
    split("0 1013 1013/10 299 1101 1013/-101 1013/61 500/-40 29.92 1013/+20", airs, " ")
    split("2000 J2000 1950 J2025.5 999 3001 2000.5 j2000 -2000 1e3", epochs, " ")
    split("-x -- -q junk - -RR --help -Z", junk, " ")
    for (i = 0; i < n; i++) {
        k = rand()
        ra = sprintf("%dh%dm%ds", int(rand() * 24), int(rand() * 60), int(rand() * 60))
        dec = sprintf("%s%do%d\x27%d", rand() < 0.5 ? "-" : "", int(rand() * 90),
                      int(rand() * 60), int(rand() * 60))
        date = sprintf("%d/%d/%d", 1 + int(rand() * 12), 1 + int(rand() * 28),
                       k < 0.5 ? 1001 + int(rand() * 1998) : 1 + int(rand() * 9000))
        time = sprintf("%d:%02d:%02d", int(rand() * 24), int(rand() * 60), int(rand() * 60))
        lat = sprintf("%s%do%d", rand() < 0.5 ? "-" : "", int(rand() * 91), int(rand() * 60))
        lon = sprintf("%s%do%d", rand() < 0.5 ? "-" : "", int(rand() * 181), int(rand() * 60))
        zone = rand() < 0.8 ? int(rand() * 25) - 12 : zones[1 + int(rand() * 12)]
        line = ""
        if (k < 0.35)
            line = sprintf("-R %s -D %s", ra, dec)
        else if (k < 0.55)
            line = sprintf("-R %s -D %s -e %s", ra, dec, rand() < 0.8 ? "2000" : epochs[1 + int(rand() * 10)])
        else
            line = sprintf("-b %s", rand() < 0.95 ? body[1 + int(rand() * 9)] : body[10 + int(rand() * 3)])
        if (rand() < 0.2) line = line " -r " airs[1 + int(rand() * 10)]
        if (rand() < 0.3) line = line " -w"
        line = line sprintf(" -d %s -t %s -z %s -a %s -o %s", date, time, zone, lat, lon)
        # Refusals: one option spoiled, repeated, clashing, or a junk word.
        f = rand()
        if (f < 0.03) line = line " -R " badra[1 + int(rand() * 11)]
        else if (f < 0.06) line = sprintf("-R %s -D %s -d 1/1/2000 -t 0:00", badra[1 + int(rand() * 11)], baddec[1 + int(rand() * 10)])
        else if (f < 0.09) line = sprintf("-R 1h -D 5 -d %s -t 0:00", baddate[1 + int(rand() * 12)])
        else if (f < 0.11) line = line " " junk[1 + int(rand() * 8)]
        else if (f < 0.13) line = "-D 5 -d 1/1/2000 -t 0"
        else if (f < 0.14) line = line " -d"
        if (clock && rand() < 0.02)
            line = sprintf("@%d -R %s -D %s", 1000000000 + int(rand() * 1000000000), ra, dec)
        print line
    }
}' >"$scratch/lines"

# One line: its words (no quotes or blanks inside any), run under both
# builds; a line starting with @N reads the clock, pinned at the instant N.
cat >"$scratch/one.sh" <<'ONE'
#!/bin/bash
scratch=$1 n=${2%% *} line=${2#* }
pre=()
if [[ $line == @* ]]; then
    at=${line%% *}
    line=${line#* }
    pre=(faketime -f "@$(date -u -d "@${at#@}" '+%Y-%m-%d %H:%M:%S')")
fi
read -r -a words <<<"$line"
dir=$scratch/runs
for b in old new; do
    rc=0
    env -i PATH="$scratch/$b:/usr/bin:/bin" LC_ALL=C TZ=UTC0 "${pre[@]}" \
        skyfix "${words[@]}" >"$dir/$n.$b.out" 2>"$dir/$n.$b.err" || rc=$?
    echo "$rc" >>"$dir/$n.$b.out"
done
if cmp -s "$dir/$n.old.out" "$dir/$n.new.out" &&
   cmp -s "$dir/$n.old.err" "$dir/$n.new.err"; then
    rm -f "$dir/$n".*
else
    echo "differs: $line"
fi
ONE
chmod +x "$scratch/one.sh"
mkdir "$scratch/runs"
nl -ba -w1 -s' ' "$scratch/lines" |
    xargs -d '\n' -n 1 -P "$(nproc)" "$scratch/one.sh" "$scratch" \
        >"$scratch/diffs"
differ=$(wc -l <"$scratch/diffs")
head -n 20 "$scratch/diffs"
echo "compare-builds: $count command lines, $differ differ"
[ "$differ" -eq 0 ]
