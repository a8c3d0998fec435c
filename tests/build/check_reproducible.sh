#!/usr/bin/env bash
# Two builds of the committed source, in two fresh clones in folders of
# different names, the second with its files dated elsewhere and built
# under another umask and time zone, must give the same file byte for byte,
# as on another machine. On a difference, diffoscope (if installed) says
# where it lies.
# Usage: check_reproducible.sh SOURCE_DIR SCRIPT WHAT
#   SCRIPT, run in each clone, builds the file and prints its path there
#   (scripts/package, scripts/windows); WHAT names the file in messages.
set -euo pipefail
if [ "$#" -ne 3 ]; then
    echo "usage: check_reproducible.sh SOURCE_DIR SCRIPT WHAT" >&2
    exit 2
fi
source=$1
script=$2
what=$3

for tool in git cmp sha256sum; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found; skipping" >&2
        exit 77
    fi
done
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
    echo "$source is not a git checkout; skipping" >&2
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The release's date comes from the changelog in each build.
unset SOURCE_DATE_EPOCH

clone() {
    git clone -q --no-hardlinks "$source" "$1" || fail "git clone into $1 failed"
}

# The built file's path, after building it in the clone.
built_in() {
    local clone=$1
    (cd "$clone" && "$script" 2>"$clone.log") >"$clone.path" || fail "$script in $clone failed:
$(tail -n 20 "$clone.log")"
    echo "$clone/$(cat "$clone.path")"
}

clone "$work/first"
first=$(built_in "$work/first")
clone "$work/a second clone, élsewhere"
find "$work/a second clone, élsewhere" -exec touch -h -d '2001-02-03 04:05:06' {} +
second=$(umask 077 && TZ=Pacific/Kiritimati built_in "$work/a second clone, élsewhere")

sha256sum "$first" "$second"
if ! cmp -s "$first" "$second"; then
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text - "$first" "$second" | head -n 200 >&2 || true
    fi
    fail "two builds of $(git -C "$source" rev-parse --short HEAD) gave different ${what}s"
fi
echo "the same $what from both builds"
