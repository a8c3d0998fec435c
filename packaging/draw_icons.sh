#!/bin/sh
# Draws the PNG icons, in the sizes the hicolor theme has folders for, from
# the SVG with rsvg-convert (Debian: librsvg2-bin). They are committed, so a
# build needs no SVG renderer: scripts/icons redraws them after an edit of
# the SVG, and the install.icons test fails while they are out of date.
# Usage: draw_icons.sh SVG OUT_DIR (OUT_DIR/SIZExSIZE/NAME.png)
set -eu
svg=$1
out=$2

name=$(basename "$svg" .svg)
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$out/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "$out/${size}x${size}/$name.png" "$svg"
done
