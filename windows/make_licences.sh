#!/bin/bash
# The licences of the libraries linked into tintpair.exe, decided from the
# link map: which objects went in, and so which notices the zip must carry.
# Copied from where the notices live, never retyped:
#   LICENSE-freeglut.txt  freeglut's COPYING, then the notice at the top of
#                         each freeglut file a linked object was made from,
#                         its headers included (as the compiler's dependency
#                         file of the object lists them), that names authors
#                         of its own (one copy for files with the same ones);
#   LICENSE-runtime.txt   the paragraphs of Debian's copyright file of
#                         mingw-w64 for the runtime's linked objects.
# libgcc, also linked, is under the GCC Runtime Library Exception, which asks
# for no notice in a program it is linked into.
# Beside them it writes SOURCES: a line "libglut.a(MEMBER) FILE" for each
# freeglut file (relative to its tree) each linked object was made from, for
# the zip's licence test.
# Usage: make_licences.sh MAP FREEGLUT_SOURCE FREEGLUT_BUILD MINGW_COPYRIGHT OUT_DIR SOURCES
set -euo pipefail
map=$1
freeglut=$2
freeglut_build=$3
mingw_copyright=$4
out=$5
sources_list=$6

fail() {
    echo "make_licences.sh: $*" >&2
    exit 1
}

[ -s "$map" ] || fail "no link map at $map"
mkdir -p "$out"

# "archive(member)" for every archive member the linker took in, and the
# object files it loaded directly.
linked() {
    sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" | grep -oP '^[^ ].*?\.a\([^)]*\)' || true
    sed -n 's/^LOAD \(.*\.o\)$/\1/p' "$map"
}

# Text with Windows line ends, for any editor a Windows user opens it with.
crlf() {
    sed 's/\r$//; s/$/\r/'
}

# --- freeglut
# The first comment of a source that holds a copyright line.
notice_of() {
    awk '/\/\*/ { inside = 1; text = "" }
         inside { text = text $0 "\n" }
         inside && /\*\// { inside = 0; if (text ~ /Copyright/) { printf "%s", text; exit } }' "$1"
}

# The freeglut files (relative to its tree) the object of source NAME was
# made from: the source, then the headers of freeglut's own it included.
files_of_object() {
    local depfile
    depfile=$(find "$freeglut_build" -name "$1.obj.d" -print -quit)
    [ -n "$depfile" ] || fail "no dependency file for freeglut's $1 in $freeglut_build"
    local file
    # Make's syntax: blanks in a path are escaped, the lines continued.
    sed 's/\\ /\x01/g' "$depfile" | tr -s ' \134' '\n' | tr '\001' ' ' | grep -v ':$' | while read -r file; do
        [ -n "$file" ] && realpath -m --relative-to="$freeglut" "$file"
    done | grep -v '^\.\./' | awk '!seen[$0]++' || true
}

: >"$sources_list"
[ -n "$(linked | grep '/libglut\.a(' || true)" ] || fail "the link map $map shows no freeglut object linked in"
{
    cat "$freeglut/COPYING"
    declare -A files_of=()
    declare -A notice=()
    declare -A listed=()
    keys=()
    while read -r member; do
        name=${member#*(}
        name=${name%.obj)}
        mapfile -t files < <(files_of_object "$name")
        printf '%s\n' "${files[@]}" | grep -qE "(^|/)$name\$" || fail "no freeglut source for $member"
        for file in "${files[@]}"; do
            printf '%s %s\n' "$member" "$file" >>"$sources_list"
            [ -z "${listed[$file]+set}" ] || continue
            listed[$file]=1
            text=$(notice_of "$freeglut/$file")
            # Olszta's alone is COPYING's.
            owners=$(grep -i 'copyright [0-9(]' <<<"$text" | grep -v 'Pawel W. Olszta' | sed 's/^[ *]*//' | sort -u || true)
            [ -n "$owners" ] || continue
            if [ -z "${notice[$owners]+set}" ]; then
                notice[$owners]=$text
                keys+=("$owners")
            fi
            files_of[$owners]+=" $file"
        done
    done < <(linked | grep '/libglut\.a(' | sed 's|.*/libglut\.a(|libglut.a(|' | sort -u)
    if [ "${#keys[@]}" -gt 0 ]; then
        printf '\n\nNotices of the freeglut sources and headers built into tintpair.exe with\nauthors of their own, as the files carry them\n'
        printf '========================================================================\n'
        for owners in "${keys[@]}"; do
            printf '\n%s:\n' "${files_of[$owners]# }" | fmt -w 76
            printf '\n%s\n' "${notice[$owners]}"
        done
    fi
} | crlf >"$out/LICENSE-freeglut.txt"

# --- the mingw-w64 runtime
# Debian's licence name for a linked runtime object, by its source file: the
# start-up code (crt/) is in the public domain, gdtoa is Lucent's (two of its
# files David M. Gay's), the printf family is Keith Marshall's (mingw_pformat
# Lucent's too), the rest under the project's ZPL.
licences_of() {
    local object=${1%)}
    object=${object##*-}
    object=${object%.o}
    case $1 in
    */crt2.o | *libmingw32.a\(*) echo public-domain ;;
    *)
        case $object in
        qnan | strtodnrp) echo David-Gay ;;
        dmisc | dtoa | g__fmt | g_dfmt | g_ffmt | g_xfmt | gdtoa | gethex | gmisc | hd_init | hexnan | misc | smisc | \
            strtodg | strtof | strtopx | sum | ulp | strtold | strtoIg | strtoIQ | strtodI) echo Lucent ;;
        mingw_pformat) printf '%s\n' Lucent Keith-Marshall ;;
        mingw_*printf) echo Keith-Marshall ;;
        *) echo ZPL-2.1 ;;
        esac
        ;;
    esac
}

# An object's short name: its archive and its source's name; the import
# stubs of msvcrt.dll as one.
short_name() {
    local object=${1##*/}
    case $object in
    libmsvcrt.a\(libmsvcrt_def*) echo "libmsvcrt.a(msvcrt.dll imports)" ;;
    *\(lib64_*) echo "${object%%(*}(${object#*_a-}" ;;
    *) echo "$object" ;;
    esac
}

# The first paragraph of the copyright file that gives licence name's text.
paragraph_of() {
    awk -v name="$1" 'BEGIN { RS = "" } $0 ~ ("(^|\n)License: " name "\n ") { print; exit }' "$mingw_copyright"
}

{
    declare -A objects_of=()
    while read -r object; do
        name=$(short_name "$object")
        for licence in $(licences_of "$object"); do
            case " ${objects_of[$licence]:-} " in
            *" $name "*) ;;
            *) objects_of[$licence]+=" $name" ;;
            esac
        done
    done < <(linked | grep -E '/x86_64-w64-mingw32/lib/(crt2\.o|lib(mingw32|mingwex|msvcrt|moldname)\.a\()' | sort -u)
    printf 'The parts of the mingw-w64 runtime linked into tintpair.exe, and their\n'
    printf 'notices, from Debian'\''s copyright file of mingw-w64 (mingw-w64-common %s)\n' \
        "$(dpkg-query -W -f='${Version}' mingw-w64-common 2>/dev/null || echo "of the build")"
    printf '========================================================================\n'
    for licence in ZPL-2.1 public-domain Lucent David-Gay Keith-Marshall; do
        [ -n "${objects_of[$licence]+set}" ] || continue
        text=$(paragraph_of "$licence")
        [ -n "$text" ] || fail "$mingw_copyright gives no text for $licence"
        printf '\nLinked:%s\n' "${objects_of[$licence]}" | fmt -w 76
        printf '\n%s\n' "$text"
    done
} | crlf >"$out/LICENSE-runtime.txt"
