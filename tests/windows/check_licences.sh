#!/bin/bash
# Every object the link map of tintpair.exe shows linked in has its notice in
# the unpacked zip at ROOT: each is matched to the notice its source asks to
# travel with the program (a line of it, in one of the zip's texts), or to
# the rule that asks for none. An object no rule knows fails too: a library
# newly pulled in (libstdc++, winpthreads, ...) must bring its licence along.
# So does every freeglut file a linked object was made from, its headers
# included: SOURCES (scripts/windows puts it beside the zip) lists them, from
# the compiler's dependency files, and each must have its rule below.
# Usage: check_licences.sh MAP SOURCES ROOT
set -eu
map=$1
sources=$2
root=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -s "$map" ] || fail "no link map at $map"

# Pattern of "archive(member)" or object path | zip text | the line it must hold ("-": no notice needed, and why).
# The first rule that matches an object decides. The program's own objects
# are the executable's (objects.a, as CMake links them) and its layers'.
rules=$(
    cat <<'EOF'
libtintpair_*.a(*)|LICENSE.txt|Permission is hereby granted, free of charge
objects.a(*)|LICENSE.txt|Permission is hereby granted, free of charge
libglut.a(fg_cmap_mswin.c.obj)|LICENSE-freeglut.txt|Copyright (C) 2022 John Tsiombikas
libglut.a(fg_spaceball_mswin.c.obj)|LICENSE-freeglut.txt|Copyright (c) 2014 Jinrong Xie
libglut.a(fg_input_devices.c.obj)|LICENSE-freeglut.txt|Copyright (c) 2005 Stephen J. Baker
libglut.a(fg_*_mswin.c.obj)|LICENSE-freeglut.txt|Copyright (c) 2012 Stephen J. Baker
libglut.a(fg_gl2.c.obj)|LICENSE-freeglut.txt|Copyright (C) 2012  Sylvain Beucler
libglut.a(fg_font_data.c.obj)|LICENSE-freeglut.txt|Portions copyright (c) 2004, the OpenGLUT project contributors.
libglut.a(xparsegeometry_repl.c.obj)|LICENSE-freeglut.txt|Copyright 1985, 1986, 1987,1998  The Open Group
libglut.a(*)|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
*/crt2.o|LICENSE-runtime.txt|This file has no copyright assigned and is placed in the Public
libmingw32.a(*)|LICENSE-runtime.txt|This file has no copyright assigned and is placed in the Public
libmingwex.a(*-mingw_pformat.o)|LICENSE-runtime.txt|Copyright: Keith Marshall
libmingwex.a(*-mingw_*printf.o)|LICENSE-runtime.txt|Copyright: Keith Marshall
libmingwex.a(*-qnan.o)|LICENSE-runtime.txt|Copyright: 2004, 2005 David M. Gay
libmingwex.a(*-strtodnrp.o)|LICENSE-runtime.txt|Copyright: 2004, 2005 David M. Gay
libmingwex.a(*-dmisc.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-dtoa.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-gdtoa.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-gethex.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-gmisc.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-g__fmt.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-g_dfmt.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-g_ffmt.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-g_xfmt.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-hd_init.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-hexnan.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-misc.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-smisc.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-strtod*.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-strtof.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-strtopx.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-sum.o)|LICENSE-runtime.txt|Copyright: 1997-2001 Lucent Technologies
libmingwex.a(*-s_erf.o)|LICENSE-runtime.txt|Copyright: 1993 Sun Microsystems, Inc.
libmingwex.a(*-sf_erf.o)|LICENSE-runtime.txt|Copyright: 1993 Sun Microsystems, Inc.
libmingwex.a(*-getopt.o)|LICENSE-runtime.txt|Copyright: 2000 The NetBSD Foundation, Inc.
libmingwex.a(*-strtok_r.o)|LICENSE-runtime.txt|Copyright: 1988, 1993 The Regents of the University of California
libmingwex.a(*-basename.o)|LICENSE-runtime.txt|Copyright: Keith Marshall
libmingwex.a(*-dirname.o)|LICENSE-runtime.txt|Copyright: Keith Marshall
libmingwex.a(*)|LICENSE-runtime.txt|Copyright: 2009-2016 the mingw-w64 project
libmsvcrt.a(*)|LICENSE-runtime.txt|Copyright: 2009-2016 the mingw-w64 project
libmoldname.a(*)|LICENSE-runtime.txt|Copyright: 2009-2016 the mingw-w64 project
*/crtbegin.o|-|libgcc: the GCC Runtime Library Exception asks for no notice
*/crtend.o|-|libgcc: the GCC Runtime Library Exception asks for no notice
libgcc.a(*)|-|libgcc: the GCC Runtime Library Exception asks for no notice
libgcc_eh.a(*)|-|libgcc: the GCC Runtime Library Exception asks for no notice
libssp.a(*)|-|libssp (stack protector, fortify): the GCC Runtime Library Exception asks for no notice
EOF
)

# The freeglut files themselves, by their path in its tree: those with
# authors of their own, and those under COPYING alone.
file_rules=$(
    cat <<'EOF'
src/fg_callback_macros.h|LICENSE-freeglut.txt|Copyright (C) 2016 Vincent Simonetti
src/fg_gl2.h|LICENSE-freeglut.txt|Copyright (C) 2012  Sylvain Beucler
src/fg_gl2.c|LICENSE-freeglut.txt|Copyright (C) 2012  Sylvain Beucler
src/mswin/fg_internal_mswin.h|LICENSE-freeglut.txt|Copyright (c) 2012 Stephen J. Baker
src/mswin/fg_cmap_mswin.c|LICENSE-freeglut.txt|Copyright (C) 2022 John Tsiombikas
src/mswin/fg_spaceball_mswin.c|LICENSE-freeglut.txt|Copyright (c) 2014 Jinrong Xie
src/mswin/fg_*_mswin.c|LICENSE-freeglut.txt|Copyright (c) 2012 Stephen J. Baker
src/fg_input_devices.c|LICENSE-freeglut.txt|Copyright (c) 2005 Stephen J. Baker
src/fg_font_data.c|LICENSE-freeglut.txt|Portions copyright (c) 2004, the OpenGLUT project contributors.
src/util/xparsegeometry_repl.[ch]|LICENSE-freeglut.txt|Copyright 1985, 1986, 1987,1998  The Open Group
src/fg_*.c|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
src/fg_init.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
src/fg_internal.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
src/fg_version.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
src/fg_teapot_data.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
include/GL/freeglut.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
include/GL/freeglut_std.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
include/GL/freeglut_ext.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
include/GL/freeglut_ucall.h|LICENSE-freeglut.txt|Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.
EOF
)

# The import libraries of Windows' own DLLs hold only stubs that name the
# DLL's functions: no code of anyone's, no notice.
# The delay-load libraries made from them (cmake/TintpairDelayLoad.cmake)
# hold those stubs and the code dlltool writes for them.
windows_imports='^lib(advapi32|comdlg32|gdi32|glu32|kernel32|ole32|oleaut32|opengl32|shell32|user32|uuid|winmm|winspool)(_delay)?\.a\('

# The zip text and line a rule asks for (TEXT|LINE) must be there.
check_rule() {
    local what=$1 rule=$2 text line
    text=${rule%%|*}
    line=${rule#*|}
    [ "$text" != "-" ] || return 0
    [ -f "$root/$text" ] || fail "$what needs $text, which the zip lacks"
    tr -d '\r' <"$root/$text" | grep -qF -- "$line" || fail "$what needs \"$line\" in $text"
}

# The first rule of RULES whose pattern matches NAME, as TEXT|LINE.
rule_for() {
    local name=$1 rules=$2 pattern text line
    while IFS='|' read -r pattern text line; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        if [[ $name == $pattern ]]; then
            echo "$text|$line"
            return
        fi
    done <<<"$rules"
}

linked=$(
    sed -n '/^Archive member included/,/^Discarded input sections/p' "$map" | grep -oP '^[^ ].*?\.a\([^)]*\)' |
        sed 's|^.*/\([^/]*(\)|\1|'
    sed -n 's/^LOAD \(.*\.\(o\|obj\|res\)\)$/\1/p' "$map"
)
[ -n "$linked" ] || fail "the link map lists no linked object"

checked=0
while read -r object; do
    if grep -Eq "$windows_imports" <<<"$object"; then
        continue
    fi
    rule=$(rule_for "$object" "$rules")
    [ -n "$rule" ] || fail "tintpair.exe links $object, whose licence the zip does not carry"
    check_rule "$object" "$rule"
    checked=$((checked + 1))
done <<<"$(sort -u <<<"$linked")"

[ -s "$sources" ] || fail "no list of the freeglut files linked in at $sources"
files=0
while read -r member file; do
    grep -qxF "$member" <<<"$linked" || fail "$sources names $member, which the link map does not show linked"
    rule=$(rule_for "$file" "$file_rules")
    [ -n "$rule" ] || fail "$member is made from freeglut's $file, whose notice no rule knows"
    check_rule "freeglut's $file" "$rule"
    files=$((files + 1))
done <<<"$(sort -u "$sources")"
echo "ok: the notices of $checked linked objects and $files freeglut files they were made from are in the zip"
