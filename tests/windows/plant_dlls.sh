#!/bin/bash
# The program as a download may leave it: copied into FOLDER (a name with
# spaces and accents), with a marker DLL beside it for each DLL it names that
# is none of Windows' KnownDLLs, which the system would otherwise look for in
# the program's folder first. Each marker exports the names the system's
# import library has and leaves NAME.loaded when loaded (marker_dll/). A
# control program in the same folder that loads each by name shows which of
# them this Wine takes (at least one must be); then the tests (TESTS, with
# ARGS) run on the planted copy, told the markers' paths in
# $TINTPAIR_PLANTED_DLLS.
# Usage: plant_dlls.sh EXE FOLDER TESTS [ARGS...]
set -euo pipefail
exe=$1
folder=$2
shift 2
host=x86_64-w64-mingw32
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Windows 10 and 11's KnownDLLs (HKLM\SYSTEM\CurrentControlSet\Control\
# Session Manager\KnownDLLs), Windows 7's among them, and the two it loads
# before any of them: always taken from the system folder.
known='^(advapi32|clbcatq|combase|comdlg32|coml2|difxapi|gdi32|gdiplus|imagehlp|imm32|kernel32|kernelbase|msctf|msvcrt|normaliz|nsi|ntdll|ole32|oleaut32|psapi|rpcrt4|sechost|setupapi|shcore|shell32|shlwapi|user32|wldap32|ws2_32)\.dll$'

rm -rf "$folder"
mkdir -p "$folder"
cp "$exe" "$folder/tintpair.exe"
# Every DLL name in the program: its imports and those it loads later.
mapfile -t dlls < <("$host-strings" -a "$exe" | grep -iE '^[a-z0-9_]+\.dll$' | sort -fu)
planted=()
for dll in "${dlls[@]}"; do
    if grep -qiE "$known" <<<"$dll"; then
        continue
    fi
    name=$(tr '[:upper:]' '[:lower:]' <<<"${dll%.*}")
    library=$("$host-gcc-posix" -print-file-name="lib$name.a")
    [ -f "$library" ] || fail "no import library lib$name.a for $dll"
    {
        printf 'LIBRARY "%s"\nEXPORTS\n' "$dll"
        "$host-nm" -g "$library" | sed -n 's/.* T \(.*\)/\1=markerStub/p' | sort -u
    } >"$folder/$name.def"
    "$host-gcc-posix" -shared -O2 -nostartfiles -Wl,--entry,DllMain -o "$folder/$dll" \
        "$here/marker_dll/marker.c" "$folder/$name.def" || fail "cannot build the marker $dll"
    rm -f "$folder/$name.def"
    planted+=("$folder/$dll")
done
[ "${#planted[@]}" -gt 0 ] || fail "tintpair.exe names no DLL outside the KnownDLLs: ${dlls[*]}"
echo "planted beside tintpair.exe: ${planted[*]##*/}"

"$host-gcc-posix" -O2 -o "$folder/load_each.exe" "$here/marker_dll/load_each.c" || fail "cannot build the control"
# Wine keeps some of its own DLLs (its opengl32) even where Windows would
# take the file beside the program: for those the test shows nothing here.
wine "$folder/load_each.exe" "${planted[@]##*/}" </dev/null >/dev/null 2>&1 || true
shown=0
for dll in "${planted[@]}"; do
    if [ -e "$dll.loaded" ]; then
        shown=$((shown + 1))
        rm -f "$dll.loaded"
    else
        echo "this Wine keeps its own ${dll##*/} even for a plain LoadLibrary: the test shows nothing for it"
    fi
done
[ "$shown" -gt 0 ] || fail "this Wine loads none of the planted DLLs for a plain LoadLibrary: the test would show nothing"
rm -f "$folder/load_each.exe"
echo "the control loaded $shown of the ${#planted[@]} markers by name; now the program"

TINTPAIR_PLANTED_DLLS=$(IFS=';' && echo "${planted[*]}") TINTPAIR_WINDOWS_EXE=$folder/tintpair.exe exec "$@"
