#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root, which the other package
# tests read, and checks what is in it: the same files as a stripped install
# under /usr, the control fields the build is meant to give, and a Depends
# naming the package of every library the binary is linked against.
# Usage: check_package.sh DEB ROOT CMAKE BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
deb=$1
root=$2
cmake=$3
build=$4
source=$5
version=$6

for tool in dpkg-deb dpkg-query readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: dpkg, binutils); skipping" >&2
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$deb" ] || fail "no package at $deb (scripts/package makes it)"
rm -rf "$root"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x exited with $?"

# The package holds what this source installs, nothing more or less.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DESTDIR
"$cmake" --install "$build" --prefix "$work/usr" --strip >/dev/null || fail "cmake --install exited with $?"
packaged=$(cd "$root" && find . -type f | LC_ALL=C sort)
installed=$(cd "$work" && find . -type f | LC_ALL=C sort)
[ "$packaged" = "$installed" ] || fail "the package holds:
$packaged
a stripped install of this build:
$installed"
# The binary differs (another build), but not the data files.
while IFS= read -r file; do
    [ "$file" = ./usr/bin/tintpair ] || cmp -s "$root/$file" "$work/$file" || fail "$file differs from this source's"
done <<<"$packaged"

binary="$root/usr/bin/tintpair"
readelf -S "$binary" | grep -q '\.symtab' && fail "usr/bin/tintpair is not stripped"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = tintpair ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
# The menu entry needs a terminal.
[ "$(field Recommends)" = "xterm | x-terminal-emulator" ] || fail "Recommends: $(field Recommends)"

# The extended description is packaging/description, in control-file form.
expected=$(sed -e 's/^$/./' -e 's/^/ /' "$source/packaging/description")
described=$(field Description | tail -n +2)
[ "$described" = "$expected" ] || fail "the package's description is
$described
not
$expected"

# Each library the binary needs comes from a package the machine has;
# Depends must name it, or installing the package would not bring it.
depends=$(field Depends)
[ -n "$depends" ] || fail "the package has no Depends"
names=$(printf '%s\n' "$depends" | tr ',|' '\n' | sed 's/^ *//; s/[ (].*//' | sed '/^$/d')
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "usr/bin/tintpair names no shared library"
for lib in $needed; do
    owners=$(dpkg-query -S "*/$lib" 2>/dev/null | sed 's/:.*//; s/, /\n/g' | sort -u) ||
        fail "no installed package has $lib"
    found=""
    for owner in $owners; do
        printf '%s\n' "$names" | grep -qx "$owner" && found=$owner
    done
    [ -n "$found" ] || fail "Depends ($depends) names none of the packages of $lib: $owners"
done
echo "unpacked into $root; Depends: $depends"
