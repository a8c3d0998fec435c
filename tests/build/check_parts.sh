#!/bin/sh
# The optional parts as a machine without their dependencies sees them: the
# program still configures and builds, the status line says what is skipped
# and why, and a part asked for with ON stops the configure instead.
# CMake is told the packages are not there; nothing is uninstalled.
# Usage: check_parts.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

none_found="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON"

# configure NAME WANT_STATUS WANT_TEXT [ARGS...]: WANT_STATUS is ok or error;
# WANT_TEXT must appear in what cmake prints, which wraps long messages, so
# line breaks and runs of blanks count as one blank.
configure() {
    name=$1 want=$2 text=$3
    shift 3
    log="$work/$name.log"
    if "$cmake" -S "$source_dir" -B "$work/$name" "$@" >"$log" 2>&1; then got=ok; else got=error; fi
    if [ "$got" != "$want" ]; then
        cat "$log" >&2
        fail "$name: configure ended with $got, expected $want"
    elif ! tr '\n' ' ' <"$log" | tr -s ' ' | grep -qF -- "$text"; then
        cat "$log" >&2
        fail "$name: no \"$text\" in cmake's output"
    else
        echo "ok: $name"
    fi
}

# shellcheck disable=SC2086 # none_found is several arguments
configure plain ok "tintpair: building the program, the stroke font tool; skipping the tests (not found: Xlib (libx11-dev), XTest (libxtst-dev), GoogleTest (libgtest-dev)); the gallery (not found: Xlib (libx11-dev), XTest (libxtst-dev), libpng (libpng-dev)); the benchmark (not found: Xlib (libx11-dev), XTest (libxtst-dev), Damage (libxdamage-dev))" $none_found
# shellcheck disable=SC2086
configure tests_required error "TINTPAIR_BUILD_TESTS=ON, but not found for the tests: Xlib (libx11-dev), XTest (libxtst-dev), GoogleTest (libgtest-dev)" $none_found -DTINTPAIR_BUILD_TESTS=ON
configure gallery_required error "TINTPAIR_BUILD_GALLERY=ON, but not found for the gallery: libpng (libpng-dev)" \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DTINTPAIR_BUILD_GALLERY=ON
configure all_off ok "tintpair: building the program; skipping the tests (TINTPAIR_BUILD_TESTS=OFF); the gallery (TINTPAIR_BUILD_GALLERY=OFF); the benchmark (TINTPAIR_BUILD_BENCH=OFF); the stroke font tool (TINTPAIR_BUILD_FONT_TOOL=OFF)" \
    -DTINTPAIR_BUILD_TESTS=OFF -DTINTPAIR_BUILD_GALLERY=OFF -DTINTPAIR_BUILD_BENCH=OFF -DTINTPAIR_BUILD_FONT_TOOL=OFF
configure unknown_value error 'TINTPAIR_BUILD_BENCH is "maybe"; use AUTO, ON or OFF' -DTINTPAIR_BUILD_BENCH=maybe

# The plain configure builds the program, and the stroke font tool without
# the tests, with nothing else.
if [ -d "$work/plain" ]; then
    if "$cmake" --build "$work/plain" -j 4 >"$work/build.log" 2>&1 && [ -x "$work/plain/tintpair" ] &&
        [ -x "$work/plain/web/font/tintpair_make_stroke_font" ]; then
        echo "ok: the plain build made the program and the stroke font tool"
    else
        tail -n 40 "$work/build.log" >&2
        fail "the plain build did not make the program and the stroke font tool"
    fi
fi

[ "$failures" -eq 0 ]
