#!/bin/sh
# The gallery's pictures taken from the Windows build under Wine must be the
# committed ones, taken from the Linux window, pixel for pixel.
# Usage: check_gallery.sh GALLERY SAME_PICTURES DOCS OUT_DIR NAME...
set -eu
gallery=$1
same_pictures=$2
docs=$3
out=$4
shift 4

rm -rf "$out"
mkdir -p "$out"
"$gallery" "$out" >"$out/gallery.log" || { cat "$out/gallery.log"; exit 1; }
"$same_pictures" "$docs" "$out" "$@"
