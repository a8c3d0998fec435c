#!/bin/sh
# The gallery's pictures taken now, from the Linux window or from the
# Windows build under Wine, must be the committed ones, taken from the Linux
# window, pixel for pixel: every picture the gallery makes, so a new pair's
# come along by themselves.
# Usage: check_gallery.sh GALLERY SAME_PICTURES DOCS OUT_DIR
set -eu
gallery=$1
same_pictures=$2
docs=$3
out=$4

rm -rf "$out"
mkdir -p "$out"
"$gallery" "$out" >"$out/gallery.log" || { cat "$out/gallery.log"; exit 1; }
set --
for picture in "$out"/*.png; do
    if [ ! -e "$picture" ]; then
        echo "FAIL: the gallery made no pictures in $out" >&2
        exit 1
    fi
    set -- "$@" "$(basename "$picture")"
done
"$same_pictures" "$docs" "$out" "$@"
