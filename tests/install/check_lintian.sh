#!/bin/sh
# lintian on the Debian package: errors and warnings fail; info, pedantic
# and experimental tags are shown so they can be looked at, and so are any
# overrides.
# Usage: check_lintian.sh DEB
set -eu
deb=$1

if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian not found (Debian: lintian); skipping" >&2
    exit 77
fi
[ -f "$deb" ] || {
    echo "FAIL: no package at $deb (scripts/package makes it)" >&2
    exit 1
}

lintian --fail-on error,warning --tag-display-limit 0 --display-info --display-experimental --pedantic \
    --show-overrides "$deb" || {
    echo "FAIL: lintian exited with $?" >&2
    exit 1
}
echo "lintian: no errors or warnings in $deb"
