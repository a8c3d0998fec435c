#!/bin/sh
# Writes the stroke font table again from the installed freeglut; the old
# table stays as it was when the tool fails.
# Usage: make_table.sh MAKE_STROKE_FONT TABLE
set -eu
tool=$1
table=$2

made="$table.new"
trap 'rm -f "$made"' EXIT

"$tool" >"$made" || { echo "FAIL: $tool exited with $?" >&2; exit 1; }
mv "$made" "$table"
echo "wrote $table with $tool"
