#!/bin/sh
# The installed desktop entry must pass desktop-file-validate without a
# single message: its hints (a second main category, say) are real faults in
# a menu too.
# Usage: check_desktop_entry.sh DESKTOP_FILE
set -eu
entry=$1

if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "desktop-file-validate not found (Debian: desktop-file-utils); skipping" >&2
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate exited with $?: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "clean: $entry"
