#!/bin/bash
# The zip of the files under ROOT (at its top), the same bytes from every
# build of one commit, wherever and by whom it is built: the entries in the
# C locale's order of their names, each dated $SOURCE_DATE_EPOCH (in UTC,
# as a zip's times have no zone), with mode 0755 for the program and 0644
# for the texts, and no extra fields (no owner, no other times).
# Usage: make_zip.sh ROOT ZIP
set -euo pipefail
root=$1
zip=$2

fail() {
    echo "make_zip.sh: $*" >&2
    exit 1
}

[ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "SOURCE_DATE_EPOCH is not set (scripts/windows sets it)"
command -v zip >/dev/null 2>&1 || fail "zip not found (Debian: zip)"
mapfile -t entries < <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "${#entries[@]}" -gt 0 ] || fail "nothing to zip in $root"
for entry in "${entries[@]}"; do
    case $entry in
    *.exe) chmod 0755 "$root/$entry" ;;
    *) chmod 0644 "$root/$entry" ;;
    esac
    touch -d "@$SOURCE_DATE_EPOCH" "$root/$entry"
done
rm -f "$zip"
# -X: no extra fields; -D: no folder entries; the list on stdin keeps its order.
(cd "$root" && printf '%s\n' "${entries[@]}" | TZ=UTC zip -q -X -D "$zip" -@)
