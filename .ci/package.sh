#!/bin/bash
# CI: builds the Debian package, unpacks it into a scratch root and runs
# the installed program on every example of the README and the manual
# page (tools/check-examples.sh, the worked examples among them); checks
# `cmake --install` and the manual page on the way.
# Needs: cmake, make, g++, libgtest-dev, dpkg-dev (dpkg-shlibdeps), file
# (CPack's DEB generator), groff-base and mandoc.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${PACKAGE_BUILD:-build-package}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyfix-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

echo "package: lint the manual page"
tools/lint-man.sh

# Everything, the tests too, so that CI builds the Release type, which
# the README installs, with warnings as errors.
echo "package: configure and build (Release) in $build"
rm -f "$build"/skyfix_*.deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKYFIX_TESTS=ON \
  -DSKYFIX_WERROR=ON >"$scratch/configure.log" ||
  { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)"

echo "package: cmake --install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/skyfix" ] || fail "no bin/skyfix under the prefix"
cmp -s skyfix.1 "$prefix/share/man/man1/skyfix.1" ||
  fail "share/man/man1/skyfix.1 missing or not the source page"

echo "package: cpack -G DEB"
(cd "$build" && cpack -G DEB >"$scratch/cpack.log") ||
  { cat "$scratch/cpack.log"; exit 1; }
debs=("$build"/skyfix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
  fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb --info "$deb"

for field in Package Version Architecture Maintainer Section Depends \
             Description; do
  [ -n "$(dpkg-deb --field "$deb" "$field")" ] ||
    fail "control field $field is empty"
done
[ "$(dpkg-deb --field "$deb" Section)" = science ] ||
  fail "section is not science"
case $(dpkg-deb --field "$deb" Maintainer) in
*example.*) fail "the maintainer is a placeholder" ;;
esac

echo "package: dpkg -x into a scratch root"
root=$scratch/root
dpkg -x "$deb" "$root"
bin=$root/usr/bin/skyfix
page=$root/usr/share/man/man1/skyfix.1.gz
[ -x "$bin" ] || fail "the package holds no usr/bin/skyfix"
[ -f "$page" ] || fail "the package holds no usr/share/man/man1/skyfix.1.gz"
gzip -dc "$page" | cmp -s - skyfix.1 ||
  fail "the packaged manual page is not the source page"
{ cat LICENSE; echo; cat LICENSE-ERFA; echo; cat LICENSE-DATA; } |
  cmp -s "$root/usr/share/doc/skyfix/copyright" - ||
  fail "usr/share/doc/skyfix/copyright missing, or not the licence, ERFA's notice and the catalogue's"

echo "package: the installed binary on the examples of the README and the page"
gzip -dc "$page" >"$scratch/skyfix.1"
tools/check-examples.sh "$bin" README.md "$scratch/skyfix.1"

echo "package: ok ($(basename "$deb"))"
