#!/bin/bash
# Tries the project on a new machine, as a new user and CI would: makes a
# minimal Debian 12 system from the package mirror (debootstrap
# --variant=minbase bookworm), into which nothing else is installed, and in
# a copy of it for each case runs as root, in a chroot, a fresh clone of the
# committed source:
#   quickstart  the README's two quick-start lines, then `bash .ci/run`
#               (with CI=true and no standard input, as CI runs it)
#   source      the README's install from source, then its skyfix and
#               man skyfix
#   deb         the README's Debian package, then the same
#   user        the quick start's two lines with sudo in front, as a user
#               (this case alone installs sudo first, and makes the user)
# The commands are read from the README, so that what is tried is what it
# says.  Each step is timed; its output is kept in FRESH_DIR/CASE/.
#
# Usage: tools/fresh-debian.sh [CASE...]    (as root; default: all three)
#   FRESH_DIR     where the systems are made, emptied first
#                 (default /var/tmp/skyfix-fresh)
#   FRESH_MIRROR  the Debian mirror (default: the one this machine's apt
#                 uses for bookworm)
#   FRESH_REF     the commit to try (default HEAD)
# Needs: root, debootstrap, git; some 8 GB of disk.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

dir=${FRESH_DIR:-/var/tmp/skyfix-fresh}
ref=$(git rev-parse --verify "${FRESH_REF:-HEAD}^{commit}")
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(quickstart source deb user)
for c in "${cases[@]}"; do
  case $c in
  quickstart | source | deb | user) ;;
  *) echo "fresh-debian: unknown case $c (quickstart, source, deb, user)" >&2; exit 2 ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run me as root" >&2; exit 2; }
command -v debootstrap >/dev/null ||
  { echo "fresh-debian: debootstrap is missing" >&2; exit 2; }

mirror=${FRESH_MIRROR:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
                         awk '$2 == "bookworm" { print $1; exit }')}
[ -n "$mirror" ] || { echo "fresh-debian: no bookworm mirror; set FRESH_MIRROR" >&2; exit 2; }

# What is mounted under the folder, deepest first.
mounts() {
  awk -v d="$dir/" 'index($2, d) == 1 { print $2 }' /proc/mounts | sort -r
}
unmount_all() {
  local m
  for m in $(mounts); do
    umount -R "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
}
trap unmount_all EXIT

# Never empty the folder while something is mounted in it: a bound /dev
# would lose the host's devices.
unmount_all
if [ -n "$(mounts)" ]; then
  echo "fresh-debian: still mounted under $dir:" $(mounts) >&2
  exit 1
fi
rm -rf --one-file-system "$dir"
mkdir -p "$dir"

declare -a summary=()
now() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }'; }
note() {  # note CASE STEP SECONDS RESULT, SECONDS empty for a check
  local line
  line=$(printf '%-11s %-40s %8s  %s' "$1" "$2" "${3:+$3 s}" "$4")
  summary+=("$line")
  echo "fresh-debian: $line"
}

echo "fresh-debian: commit $ref, mirror $mirror, in $dir"
start=$(now)
debootstrap --variant=minbase bookworm "$dir/base" "$mirror" \
  >"$dir/debootstrap.log" 2>&1 ||
  { tail -n 20 "$dir/debootstrap.log"; exit 1; }
note base debootstrap "$(took "$start")" ok

git clone --quiet --no-checkout "$top" "$dir/src"
git -C "$dir/src" checkout --quiet --detach "$ref"

failed=0
user=

# step CASE NAME COMMAND [VAR=VALUE...]: runs COMMAND with bash in the
# source folder of CASE's system, as root (or as $user when set) with a
# login's PATH and no standard input; its output goes to CASE/NAME.out and .err (NAME with
# each run of other characters than letters and digits made one dash),
# the last step's also to CASE/last.out.
step() {
  local c=$1 name=$2 cmd=$3 root=$dir/$1/root start rc=0 log
  shift 3
  log=$dir/$c/$(tr -cs 'A-Za-z0-9' - <<<"$name" | sed 's/^-//; s/-$//')
  local home=/root path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  local -a who=()
  if [ -n "$user" ]; then
    home=/home/$user path=/usr/local/bin:/usr/bin:/bin who=(--userspec="$user:$user")
  fi
  start=$(now)
  chroot "${who[@]}" "$root" /usr/bin/env -i HOME="$home" USER="${user:-root}" \
    TERM=dumb PATH="$path" "$@" \
    bash -c "cd ~/skyfix && $cmd" </dev/null \
    >"$log.out" 2>"$log.err" || rc=$?
  cp "$log.out" "$dir/$c/last.out"
  if [ "$rc" -eq 0 ]; then
    note "$c" "$name" "$(took "$start")" ok
  else
    note "$c" "$name" "$(took "$start")" "FAILED (status $rc)"
    tail -n 30 "$log.out" "$log.err" | sed 's/^/    /'
    failed=1
  fi
  return "$rc"
}

# expect CASE WHAT: compares CASE/got with CASE/want.
expect() {
  if cmp -s "$dir/$1/want" "$dir/$1/got"; then
    note "$1" "$2" "" ok
  else
    note "$1" "$2" "" FAILED
    diff "$dir/$1/want" "$dir/$1/got" | sed 's/^/    /' || true
    failed=1
  fi
}

report=$(tools/readme-block.sh "Quick start" 2)

# installed CASE BIN PAGE: after an install, the README's lines for
# either way give the report, and man finds and shows the page.
installed() {
  local c=$1
  step "$c" "skyfix and man skyfix" \
    "$(tools/readme-block.sh Installing 3)" || return 0
  cp "$dir/$c/last.out" "$dir/$c/shown"
  printf '%s\n' "$report" >"$dir/$c/want"
  head -n 5 "$dir/$c/shown" >"$dir/$c/got"
  expect "$c" "the report, as the README shows it"
  # /usr/local/man is a link to /usr/local/share/man.
  step "$c" "where" 'command -v skyfix; realpath "$(man -w skyfix)"' ||
    return 0
  printf '%s\n' "$2" "$3" >"$dir/$c/want"
  cp "$dir/$c/last.out" "$dir/$c/got"
  expect "$c" "the program and page in $(dirname "$2")"
  # man justifies the text: any blanks between the words.
  if sed 's/.\x08//g' "$dir/$c/shown" |
     grep -Eq 'skyfix +- +where +a +celestial +object +stands +in +the +local'; then
    note "$c" "man skyfix shows the page" "" ok
  else
    note "$c" "man skyfix shows the page" "" FAILED
    failed=1
  fi
}

for c in "${cases[@]}"; do
  root=$dir/$c/root
  mkdir -p "$dir/$c"
  cp -a "$dir/base" "$root"
  cp -a "$dir/src" "$root/root/skyfix"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"

  case $c in
  quickstart)
    if step "$c" "quick start, line 1" "$(tools/readme-block.sh "Quick start" 1)"; then
      printf '%s\n' "$report" >"$dir/$c/want"
      tail -n 5 "$dir/$c/last.out" >"$dir/$c/got"
      expect "$c" "its report, as the README shows it"
    fi
    step "$c" "quick start, line 2" "$(tools/readme-block.sh "Quick start" 3)" || true
    step "$c" ".ci/run" "bash .ci/run" CI=true || true
    ;;
  source)
    step "$c" "install from source" "set -e; $(tools/readme-block.sh Installing 1)" &&
      installed "$c" /usr/local/bin/skyfix /usr/local/share/man/man1/skyfix.1
    ;;
  deb)
    step "$c" "install the Debian package" "set -e; $(tools/readme-block.sh Installing 2)" &&
      installed "$c" /usr/bin/skyfix /usr/share/man/man1/skyfix.1.gz
    ;;
  user)
    step "$c" "sudo and a user" "apt-get update && apt-get install -y sudo &&
      useradd -m -s /bin/bash ada &&
      echo 'ada ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/ada &&
      cp -a ~/skyfix /home/ada/skyfix && chown -R ada:ada /home/ada/skyfix" || true
    user=ada
    if step "$c" "sudo quick start, line 1" "sudo $(tools/readme-block.sh "Quick start" 1)"; then
      printf '%s\n' "$report" >"$dir/$c/want"
      tail -n 5 "$dir/$c/last.out" >"$dir/$c/got"
      expect "$c" "its report, as the README shows it"
    fi
    step "$c" "sudo quick start, line 2" "sudo $(tools/readme-block.sh "Quick start" 3)" || true
    step "$c" "the build belongs to the user" \
      '[ -z "$(find build ! -user ada | head -n 1)" ]' || true
    user=
    ;;
  esac
  unmount_all
done

echo
echo "fresh-debian: commit $ref on Debian 12 minbase, $(nproc) cores"
printf '%s\n' "${summary[@]}"
exit "$failed"
