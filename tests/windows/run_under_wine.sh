#!/bin/bash
# Runs the Windows build under Wine in place of the Linux binary, for the
# window tests (TINTPAIR_BINARY names this script): the arguments and the
# standard streams go through as they are, and the exit status comes back.
# TINTPAIR_WINDOWS_EXE names the .exe; WINEPREFIX, WINEDEBUG and the
# running wine server are the caller's.
# Usage: run_under_wine.sh [ARG...]
set -eu

# Wine started with all three standard descriptors closed hangs before the
# window is mapped: a closed one gets /dev/null, which is what the program
# would make of it itself.
for fd in 0 1 2; do
    if [ ! -e "/proc/$$/fd/$fd" ]; then
        eval "exec $fd<>/dev/null"
    fi
done
exec wine "$TINTPAIR_WINDOWS_EXE" "$@"
