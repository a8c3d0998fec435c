#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of the tracked
# files (so nothing is written into the checkout or beside it) and runs
# lintian on both. Errors and warnings fail; info, pedantic and experimental
# tags are shown so they can be looked at.
# Usage: check_debian_package.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

for tool in git dpkg-source dpkg-buildpackage dh lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: git, dpkg-dev, debhelper, lintian); skipping" >&2
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/tintpair"
mkdir "$copy"

# The working-tree contents of the tracked files: edits show up, files not
# yet added to git do not, and neither do build trees.
files=$(git -C "$source_dir" ls-files -z | tr '\0' '\n' | while IFS= read -r f; do
    [ -e "$source_dir/$f" ] && printf '%s\n' "$f"
done) || fail "$source_dir is not a git checkout"
[ -n "$files" ] || fail "no tracked files in $source_dir"
printf '%s\n' "$files" | tar -C "$source_dir" -cf - --verbatim-files-from -T - | tar -C "$copy" -xf -

log="$work/build.log"
# The source package first, while the copy is still clean: lintian checks
# debian/control and debian/copyright only there.
(cd "$copy" && dpkg-source --build .) >"$log" 2>&1 || {
    cat "$log" >&2
    fail "dpkg-source --build failed"
}
(cd "$copy" && dpkg-buildpackage -us -uc -b) >>"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    fail "dpkg-buildpackage failed"
}

dsc=$(find "$work" -maxdepth 1 -name '*.dsc')
changes=$(find "$work" -maxdepth 1 -name '*.changes')
[ -n "$dsc" ] && [ -n "$changes" ] || fail "no .dsc or .changes in $work"
echo "built: $(cd "$work" && ls -- *.deb | tr '\n' ' ')"

lintian --fail-on error,warning --display-info --display-experimental --pedantic --show-overrides \
    "$dsc" "$changes" || fail "lintian exited with $?"
echo "lintian: no errors or warnings"
