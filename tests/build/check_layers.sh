#!/bin/sh
# Builds each probe of the layer table and checks that it builds, or fails
# on its include, as the table says. A probe is one include, compiled as the
# sources of one layer are.
# Usage: check_layers.sh CMAKE BUILD_DIR NAME:builds|fails:HEADER...
set -eu
cmake=$1
build_dir=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

for case in "$@"; do
    name=${case%%:*}
    rest=${case#*:}
    want=${rest%%:*}
    header=${rest#*:}
    log="$work/$name.log"
    if "$cmake" --build "$build_dir" --target "tintpair_layer_probe_$name" >"$log" 2>&1; then
        got=builds
    else
        got=fails
    fi
    if [ "$got" != "$want" ]; then
        tail -n 20 "$log" >&2
        echo "FAIL: $name: the include of $header $got, expected: $want" >&2
        failures=$((failures + 1))
    elif [ "$got" = fails ] && ! grep -qE "$header(: No such file|' file not found)" "$log"; then
        tail -n 20 "$log" >&2
        echo "FAIL: $name: the build failed, but not for want of $header" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name: $header $got"
    fi
done

[ "$failures" -eq 0 ]
