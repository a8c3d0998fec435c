#!/bin/sh
# hardening-check on the packaged binary: every protection it knows must be
# there. Control-flow protection shows only as a marker in the binary, which
# the linker drops unless every object carries it; where the C library's own
# start files carry none (Debian 12's), the marker cannot be there, and the
# program's code is checked for the instructions the flag adds instead.
# Usage: check_hardening.sh BINARY CXX
set -eu
binary=$1
cxx=$2

for tool in hardening-check readelf objdump; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (Debian: devscripts, binutils); skipping" >&2
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$binary" ] || fail "no binary at $binary"

marked=yes
for start in Scrt1.o crti.o crtn.o; do
    path=$("$cxx" -print-file-name="$start")
    readelf -n "$path" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' || marked=no
done

if [ "$marked" = yes ]; then
    hardening-check "$binary" || fail "hardening-check failed"
else
    echo "the C library's start files carry no control-flow marker: checking the code instead"
    hardening-check --nocfprotection "$binary" || fail "hardening-check failed"
    # -fcf-protection starts each function that may be called through a
    # pointer with endbr64: at least the five handlers the toolkit calls.
    # The compiler's own start files bring a few of their own, counted in a
    # bare program built without the flag.
    bare=$(mktemp)
    trap 'rm -f "$bare"' EXIT
    echo 'int main() { return 0; }' | "$cxx" -x c++ -O2 -fcf-protection=none -o "$bare" - ||
        fail "$cxx cannot build a bare program"
    base=$(objdump -d "$bare" | grep -c endbr64) || true
    count=$(objdump -d "$binary" | grep -c endbr64) || true
    [ "$count" -ge $((base + 5)) ] ||
        fail "endbr64 at $count places in $binary, $base in a bare program: not built with -fcf-protection"
    echo "endbr64 at $count places ($base in a bare program)"
fi
