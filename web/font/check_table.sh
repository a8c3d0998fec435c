#!/bin/sh
# Fails when the committed stroke font table is not exactly what the tool
# makes from the installed freeglut.
# Usage: check_table.sh MAKE_STROKE_FONT TABLE
set -eu
tool=$1
table=$2

made=$(mktemp)
trap 'rm -f "$made"' EXIT

"$tool" >"$made" || { echo "FAIL: $tool exited with $?" >&2; exit 1; }
if ! cmp -s "$made" "$table"; then
    echo "FAIL: $table differs from what $tool makes now:" >&2
    diff -u "$table" "$made" | head -40 >&2
    exit 1
fi
echo "$table is what $tool makes"
