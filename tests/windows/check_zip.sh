#!/bin/bash
# The zip scripts/windows makes, unpacked into ROOT for the tests after this
# one: exactly its five files, a 64-bit console program that needs no DLL
# but Windows' own, its icon and version information, and texts with
# Windows line ends.
# Usage: check_zip.sh ZIP ROOT VERSION LICENSE
set -eu
zip=$1
root=$2
version=$3
license=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expected=$'LICENSE-freeglut.txt\nLICENSE-runtime.txt\nLICENSE.txt\nREADME.txt\ntintpair.exe'
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the zip holds:"$'\n'"$listed"$'\n'"expected:"$'\n'"$expected"

rm -rf "$root"
mkdir -p "$root"
unzip -q "$zip" -d "$root"
exe=$root/tintpair.exe

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "tintpair.exe is no 64-bit Windows program"
grep -q '^Subsystem.*(Windows CUI)' <<<"$headers" || fail "tintpair.exe is no console program"

# Windows' own DLLs, which every Windows has; anything else (libstdc++-6,
# libgcc_s_seh-1, libwinpthread-1, a freeglut DLL) would have to ship beside it.
windows_own='^(ADVAPI32|GDI32|GLU32|KERNEL32|msvcrt|OPENGL32|USER32|WINMM)\.dll$'
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no DLL imports found in tintpair.exe"
others=$(grep -Eiv "$windows_own" <<<"$dlls" || true)
[ -z "$others" ] || fail "tintpair.exe needs DLLs that Windows does not have: $others"

# The icon the toolkit gives the window, in the sizes Explorer and the
# taskbar use, the manifest and the version information.
resources=$(wrestool -l "$exe")
grep -q "name='GLUT_ICON'.*type=group_icon" <<<"$resources" || fail "no GLUT_ICON icon: $resources"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wrestool -x --type=group_icon --name=GLUT_ICON -o "$work/icon.ico" "$exe"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] || fail "icon sizes: $sizes"

# The manifest that keeps Windows from stretching the window at 125%, 150%...
wrestool -x --type=24 --name=1 --raw -o "$work/manifest.xml" "$exe" 2>/dev/null || fail "no application manifest"
grep -q '<dpiAware[^>]*>true</dpiAware>' "$work/manifest.xml" || fail "the manifest does not declare the program DPI aware"

wrestool -x --type=version --raw -o "$work/version.bin" "$exe"
version_text=$(iconv -f UTF-16LE -t UTF-8 "$work/version.bin" 2>/dev/null | tr -c '[:print:]' '\n')
copyright=$(grep -m1 '^Copyright ' "$license")
for field in "ProductName" "tintpair" "ProductVersion" "$version" "FileVersion" "LegalCopyright" "$copyright" \
    "OriginalFilename" "tintpair.exe"; do
    grep -qxF "$field" <<<"$version_text" || fail "version information lacks \"$field\""
done

for text in README.txt LICENSE.txt LICENSE-freeglut.txt LICENSE-runtime.txt; do
    [ -s "$root/$text" ] || fail "$text is empty"
    if grep -q $'[^\r]$' "$root/$text" || ! grep -q $'\r$' "$root/$text"; then
        fail "$text has lines without Windows line ends"
    fi
done
grep -q "tintpair $version for Windows" "$root/README.txt" || fail "README.txt does not name version $version"
grep -q 'Pawel W. Olszta' "$root/LICENSE-freeglut.txt" || fail "LICENSE-freeglut.txt is not freeglut's licence"
cmp -s <(tr -d '\r' <"$root/LICENSE.txt") "$license" || fail "LICENSE.txt is not the project's LICENSE"
echo "ok: $(unzip -Z1 "$zip" | tr '\n' ' ')- tintpair.exe $(stat -c %s "$exe") bytes, imports: $(tr '\n' ' ' <<<"$dlls")"
