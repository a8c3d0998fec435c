#!/bin/sh
# The committed PNG icons must be what the SVG draws now: the same sizes,
# byte for byte, as packaging/draw_icons.sh makes them.
# Usage: check_icons.sh SOURCE_DIR APP_ID
set -eu
source=$1
app_id=$2

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert not found (Debian: librsvg2-bin); skipping" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$source/packaging/draw_icons.sh" "$source/data/$app_id.svg" "$work"
diff -r "$work" "$source/data/icons" || {
    echo "FAIL: data/icons/ is not what data/$app_id.svg draws: run scripts/icons" >&2
    exit 1
}
echo "data/icons/ is what the SVG draws"
