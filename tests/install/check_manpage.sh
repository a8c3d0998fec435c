#!/bin/sh
# The manual page must format without a single groff warning and keep the
# sections a reader looks for.
# Usage: check_manpage.sh MANPAGE
set -eu
page=$1

if ! command -v groff >/dev/null 2>&1; then
    echo "groff not found (Debian: groff-base); skipping" >&2
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

out=$(mktemp)
trap 'rm -f "$out"' EXIT

groff -man -ww -z "$page" >"$out" 2>&1 || fail "groff exited with $?: $(cat "$out")"
[ ! -s "$out" ] || fail "groff warnings: $(cat "$out")"

for section in NAME SYNOPSIS DESCRIPTION CONTROLS OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -qx "\.SH \"\{0,1\}$section\"\{0,1\}" "$page" || fail "no $section section"
done
echo "clean: $page"
