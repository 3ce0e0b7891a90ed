#!/bin/sh
# Lint the manual page with both formatters that users are likely to read
# it with.  Any line of output from either one is a failure: groff in its
# strictest warning mode, mandoc in its lint mode (which also checks style
# points such as macro usage that groff lets pass).
set -u
top=$(CDPATH= cd -- "$(dirname -- "$0")/.." && pwd)
page=${1:-$top/skyfix.1}
status=0

for tool in groff mandoc; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "lint-man: $tool is not installed" >&2
        exit 2
    fi
done

out=$(groff -man -ww -z "$page" 2>&1) || status=1
if [ -n "$out" ]; then
    printf 'groff -man -ww -z %s:\n%s\n' "$page" "$out" >&2
    status=1
fi

# mandoc -Tlint exits non-zero on warnings; keep the text for the report.
out=$(mandoc -Tlint "$page" 2>&1) || status=1
if [ -n "$out" ]; then
    printf 'mandoc -Tlint %s:\n%s\n' "$page" "$out" >&2
    status=1
fi

if [ "$status" -eq 0 ]; then
    echo "lint-man: $page is clean"
fi
exit "$status"
