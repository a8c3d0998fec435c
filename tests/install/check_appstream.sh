#!/bin/sh
# The AppStream metadata must validate with no error, warning or info, alone
# and in the installed tree, where its launchable must find the desktop entry.
# Pedantic hints are shown but do not fail.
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

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --strict --pedantic --explain "$metainfo" ||
    fail "appstreamcli validate exited with $?"
appstreamcli validate-tree --no-net --strict --pedantic --explain "$prefix" ||
    fail "appstreamcli validate-tree exited with $?"

# Neither command ties the id inside to the file's name.
id=$(sed -n 's|^ *<id>\(.*\)</id> *$|\1|p' "$metainfo")
[ "$id" = "$app_id" ] || fail "the metadata's id is '$id', not $app_id"
