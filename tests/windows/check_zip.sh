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

# Imported when it starts: only KnownDLLs of Windows' own, which Windows
# always takes from the system folder; anything else (libstdc++-6,
# libgcc_s_seh-1, libwinpthread-1, a freeglut DLL) would have to ship beside
# it, and a DLL of Windows' that is no KnownDLL would be looked for beside it
# first. Those (OpenGL, GLU, the multimedia timer) are delay-loaded from the
# system folder: their names are in the program, not in its import table.
known_dlls='^(ADVAPI32|GDI32|KERNEL32|msvcrt|USER32)\.dll$'
dlls=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
[ -n "$dlls" ] || fail "no DLL imports found in tintpair.exe"
others=$(grep -Eiv "$known_dlls" <<<"$dlls" || true)
[ -z "$others" ] || fail "tintpair.exe imports DLLs that are no KnownDLLs of Windows: $others"
named=$(x86_64-w64-mingw32-strings -a "$exe" | grep -iE '^[a-z0-9_]+\.dll$' | sort -fu | tr '\n' ' ')
for delayed in OPENGL32.dll GLU32.dll WINMM.dll; do
    grep -qw "$delayed" <<<"$named" || fail "tintpair.exe does not name $delayed: $named"
done

# Hardened as the toolchain allows (docs/windows.md): ASLR with high-entropy
# addresses, no executable data, Terminal Server aware; Windows 7's
# subsystem version; the stack protector and fortified calls linked in.
characteristics=$(sed -n 's/^DllCharacteristics\t*//p' <<<"$headers")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE; do
    grep -A8 '^DllCharacteristics' <<<"$headers" | grep -qw "$flag" ||
        fail "tintpair.exe lacks $flag (DllCharacteristics $characteristics)"
done
for field in MajorSubsystemVersion:6 MinorSubsystemVersion:1 MajorOSystemVersion:6 MinorOSystemVersion:1; do
    grep -qP "^${field%:*}\t+${field#*:}$" <<<"$headers" || fail "tintpair.exe's ${field%:*} is not ${field#*:}"
done
grep -q '^\.reloc' <(x86_64-w64-mingw32-objdump -h "$exe" | awk '{print $2}') || fail "tintpair.exe has no relocations for ASLR"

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
grep -q '<activeCodePage[^>]*>UTF-8</activeCodePage>' "$work/manifest.xml" || fail "the manifest asks for no UTF-8 code page"
# Windows 7, 8, 8.1, and 10 and 11.
for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "<supportedOS Id=\"{$id}\"/>" "$work/manifest.xml" || fail "the manifest names no supportedOS $id"
done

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
# freeglut named by its own version, not a Debian revision.
grep -qE 'freeglut [0-9]+(\.[0-9]+)+,' "$root/README.txt" || fail "README.txt names no freeglut version"
! grep -qE 'freeglut [0-9.]+-' "$root/README.txt" || fail "README.txt names freeglut by a Debian revision"
# No path of the machine that built it, in the texts or in the program.
for file in README.txt LICENSE.txt LICENSE-freeglut.txt LICENSE-runtime.txt tintpair.exe; do
    found=$(x86_64-w64-mingw32-strings -a "$root/$file" | grep -E '(^|[^A-Za-z])/(usr|home|root|tmp|work|build)/' | head -n 3 || true)
    [ -z "$found" ] || fail "$file names a path of the build machine: $found"
done
cmp -s <(tr -d '\r' <"$root/LICENSE.txt") "$license" || fail "LICENSE.txt is not the project's LICENSE"
echo "ok: $(unzip -Z1 "$zip" | tr '\n' ' ')- tintpair.exe $(stat -c %s "$exe") bytes, imports: $(tr '\n' ' ' <<<"$dlls")"
