#!/bin/sh
# The release is set once, as the project's version, and the build writes it
# with the changelog's date into the AppStream metadata's latest release and
# the manual page's title line; the top of the Debian changelog, its
# history, must name the same version. The metadata's screenshots must be
# gallery pictures of the project, at the sizes it states.
# Usage: check_metadata.sh SOURCE_DIR VERSION METAINFO MANPAGE
# (METAINFO and MANPAGE: the files the build made)
set -eu
source=$1
version=$2
metainfo=$3
manpage=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# "WIDTH HEIGHT" from a PNG's header, nothing if the file is no PNG.
png_size() {
    # The 24 bytes, one number each.
    # shellcheck disable=SC2046
    set -- $(od -An -tu1 -N24 "$1")
    [ "$#" -eq 24 ] && [ "$1 $2 $3 $4 ${13} ${14} ${15} ${16}" = "137 80 78 71 73 72 68 82" ] || return 0
    echo "$(((${17} << 24) | (${18} << 16) | (${19} << 8) | ${20})) $(((${21} << 24) | (${22} << 16) | (${23} << 8) | ${24}))"
}

changelog="$source/packaging/changelog"

top=$(sed -n '1s/^tintpair (\([^)]*\)) .*/\1/p' "$changelog")
[ "$top" = "$version" ] || fail "the changelog's latest entry is '$top', the project $version"

# The date of the changelog's latest entry, as the metadata writes it.
stamp=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$changelog" | head -n 1)
[ -n "$stamp" ] || fail "no trailer line in the changelog"
day=$(date -u -d "$stamp" +%Y-%m-%d) || fail "the changelog's date '$stamp' does not parse"

release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
release_version=$(printf '%s\n' "$release" | sed -n 's/.* version="\([^"]*\)".*/\1/p')
release_date=$(printf '%s\n' "$release" | sed -n 's/.* date="\([^"]*\)".*/\1/p')
[ "$release_version" = "$version" ] || fail "the metadata's latest release is '$release_version', the project $version"
[ "$release_date" = "$day" ] || fail "the metadata's latest release is dated '$release_date', the changelog $day"

th=$(sed -n 's/^\.TH .*"tintpair \([^"]*\)".*/\1/p' "$manpage")
[ "$th" = "$version" ] || fail "the manual page says version '$th', the project $version"

# Each screenshot names docs/FILE on the project's home; the file must be in
# docs/ with the stated size.
shots=$(grep -c '<image ' "$metainfo") || fail "the metadata has no screenshots"
grep '<image ' "$metainfo" | while IFS= read -r line; do
    name=$(printf '%s\n' "$line" | sed -n 's|.*>https://[^<]*/docs/\([^/<]*\)</image>.*|\1|p')
    width=$(printf '%s\n' "$line" | sed -n 's/.* width="\([0-9]*\)".*/\1/p')
    height=$(printf '%s\n' "$line" | sed -n 's/.* height="\([0-9]*\)".*/\1/p')
    [ -n "$name" ] || fail "a screenshot is not a picture in docs/: $line"
    [ -f "$source/docs/$name" ] || fail "the screenshot docs/$name is not in the source"
    got=$(png_size "$source/docs/$name")
    [ "$got" = "$width $height" ] || fail "docs/$name is not a $width by $height PNG: '$got'"
done
echo "version $version of $day in the changelog, metadata and manual page; $shots screenshots in docs/"
