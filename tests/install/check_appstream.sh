#!/bin/sh
# The AppStream metadata must validate without a single issue, pedantic
# hints included, alone and in the installed tree, where its launchable
# must find the desktop entry.
# Usage: check_appstream.sh PREFIX APP_ID
set -eu
prefix=$1
app_id=$2

if ! command -v appstreamcli >/dev/null 2>&1; then
    echo "appstreamcli not found (Debian: appstream); skipping" >&2
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Pedantic hints leave the exit status at 0; they are listed as "P: ...".
validate() {
    out=$(appstreamcli "$@" 2>&1) || fail "appstreamcli $* exited with $?: $out"
    printf '%s\n' "$out"
    ! printf '%s\n' "$out" | grep -q '^[EWIP]: ' || fail "appstreamcli $* reports issues"
}

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
validate validate --no-net --strict --pedantic --explain "$metainfo"
validate validate-tree --no-net --strict --pedantic --explain "$prefix"

# Neither command ties the id inside to the file's name.
id=$(sed -n 's|^ *<id>\(.*\)</id> *$|\1|p' "$metainfo")
[ "$id" = "$app_id" ] || fail "the metadata's id is '$id', not $app_id"
