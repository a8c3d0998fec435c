#!/bin/sh
# Installs the build into a fresh prefix and checks that exactly the program
# and its manual page land where GNUInstallDirs puts them.
# Usage: check_install.sh CMAKE BUILD_DIR MANPAGE_SOURCE
set -eu
cmake=$1
build=$2
page=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# DESTDIR would move the files out of the prefix.
unset DESTDIR
"$cmake" --install "$build" --prefix "$prefix" || fail "cmake --install exited with $?"

[ -f "$prefix/bin/tintpair" ] || fail "bin/tintpair is missing"
[ -x "$prefix/bin/tintpair" ] || fail "bin/tintpair is not executable"
[ -f "$prefix/share/man/man1/tintpair.1" ] || fail "share/man/man1/tintpair.1 is missing"
cmp -s "$page" "$prefix/share/man/man1/tintpair.1" || fail "the installed manual page differs from $page"

installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
expected="./bin/tintpair ./share/man/man1/tintpair.1 "
[ "$installed" = "$expected" ] || fail "installed files are '$installed', expected '$expected'"

echo "installed: $installed"
