#!/bin/sh
# Installs the build into a fresh prefix and checks that exactly the program,
# its manual page, desktop entry, icons, AppStream metadata, copyright and
# changelog land where GNUInstallDirs puts them, and that the entry points at
# the installed program and icon. The other install tests check the same
# prefix.
# Usage: check_install.sh CMAKE BUILD_DIR PREFIX SOURCE_DIR APP_ID
set -eu
cmake=$1
build=$2
prefix=$3
source=$4
app_id=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$prefix"
# DESTDIR would move the files out of the prefix.
unset DESTDIR
"$cmake" --install "$build" --prefix "$prefix" || fail "cmake --install exited with $?"

[ -f "$prefix/bin/tintpair" ] || fail "bin/tintpair is missing"
[ -x "$prefix/bin/tintpair" ] || fail "bin/tintpair is not executable"

# Installed file, then the source it must equal (after gunzip for .gz): a
# file of the source, or one the build made from it (an absolute path).
while read -r installed from; do
    case $from in /*) ;; *) from="$source/$from" ;; esac
    [ -f "$prefix/$installed" ] || fail "$installed is missing"
    case $installed in
    *.gz) gzip -dc "$prefix/$installed" | cmp -s "$from" - ||
        fail "the installed $installed does not unpack to $from" ;;
    *) cmp -s "$from" "$prefix/$installed" || fail "the installed $installed differs from $from" ;;
    esac
done <<LIST
share/man/man1/tintpair.1.gz $build/packaging/tintpair.1
share/applications/$app_id.desktop data/$app_id.desktop
share/icons/hicolor/scalable/apps/$app_id.svg data/$app_id.svg
share/metainfo/$app_id.metainfo.xml $build/packaging/$app_id.metainfo.xml
share/doc/tintpair/copyright packaging/copyright
share/doc/tintpair/changelog.gz packaging/changelog
LIST

# Every committed PNG icon, in the theme's folder its own folder names.
pngs=$(cd "$source/data/icons" && find . -name '*.png' | LC_ALL=C sort)
[ -n "$pngs" ] || fail "no PNG icons in data/icons"
for png in $pngs; do
    size=${png#./}
    size=${size%%/*}
    installed="share/icons/hicolor/$size/apps/${png##*/}"
    cmp -s "$source/data/icons/$png" "$prefix/$installed" || fail "$installed is missing or differs from data/icons/$png"
done

installed=$(cd "$prefix" && find . -type f | LC_ALL=C sort)
expected=$(
    {
        printf '%s\n' ./bin/tintpair "./share/applications/$app_id.desktop" ./share/doc/tintpair/changelog.gz \
            ./share/doc/tintpair/copyright "./share/icons/hicolor/scalable/apps/$app_id.svg" \
            ./share/man/man1/tintpair.1.gz "./share/metainfo/$app_id.metainfo.xml"
        for png in $pngs; do
            size=${png#./}
            printf '%s\n' "./share/icons/hicolor/${size%%/*}/apps/${png##*/}"
        done
    } | LC_ALL=C sort
)
[ "$installed" = "$expected" ] || fail "installed files are
$installed
expected
$expected"

# A menu runs Exec through PATH and finds Icon among the theme's icons.
entry="$prefix/share/applications/$app_id.desktop"
exec_line=$(grep '^Exec=' "$entry") || fail "the desktop entry has no Exec"
[ "$exec_line" = "Exec=tintpair" ] || fail "the desktop entry runs '$exec_line', not the installed program"
icon_line=$(grep '^Icon=' "$entry") || fail "the desktop entry has no Icon"
[ "$icon_line" = "Icon=$app_id" ] || fail "the desktop entry's '$icon_line' names no installed icon"

echo "installed:"
printf '%s\n' "$installed"
