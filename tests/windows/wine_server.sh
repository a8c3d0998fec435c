#!/bin/sh
# One Wine prefix per run, in the build tree, and its wine server.
#   wine_server.sh start PREFIX [DPI]: makes the prefix afresh (its desktop
#     at DPI dots per inch when given, as Windows' display scale sets it)
#     and leaves its server running for the tests, which then share it;
#   wine_server.sh stop PREFIX: ends the server and everything Wine runs in
#     the prefix, whatever the tests did.
# The server is started with no standard streams of the tests: one started
# by a test's program would hold that test's pipes open after it ends.
set -eu
action=$1
export WINEPREFIX="$2"
dpi=${3:-}
export WINEDEBUG=-all
# No offer to install Wine's .NET and HTML engines while making the prefix,
# and no menu entries for it in the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

case $action in
start)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Made in the background: done once the server it started has ended.
    wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
    [ -d "$WINEPREFIX/drive_c/windows/system32" ] || { echo "FAIL: wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
    if [ -n "$dpi" ]; then
        # Where Windows keeps it, and where Wine's older releases look.
        for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
            wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 ||
                { echo "FAIL: cannot set LogPixels in $key" >&2; exit 1; }
        done
        wineserver -w
    fi
    # Then one until stopped: the tests start the program many times, and a
    # server started between two of them would hold the second one's pipes.
    wineserver -p </dev/null >/dev/null 2>&1
    ;;
stop)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: wine_server.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
