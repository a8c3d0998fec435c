#!/bin/sh
# The packaged binary, unpacked, in a real window: the window tests for the
# title and help text at start and for two pictures, run on it instead of
# the build's own binary.
# Usage: check_packaged_window.sh E2E_TESTS BINARY
set -eu
e2e=$1
binary=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -x "$binary" ] || fail "$binary is not an executable"

# A filter that selects nothing passes; each must select a test.
start='Args/StartTest.*'
pictures='PairsAndOrders/BlendTest.FrameFollowsTheBlendingEquation/pair1'
pictures="$pictures:PairsAndOrders/BlendTest.FrameFollowsTheBlendingEquation/pair2_alphas_80_30_T"
for filter in "$start" $(printf '%s\n' "$pictures" | tr ':' ' '); do
    "$e2e" --gtest_filter="$filter" --gtest_list_tests | grep -q '^  ' || fail "no window test matches $filter"
done

# Were the binary's name not honoured, the build's own would pass for it.
if TINTPAIR_BINARY=/nonexistent/tintpair "$e2e" --gtest_filter='Args/StartTest.*' >/dev/null 2>&1; then
    fail "the window tests pass with TINTPAIR_BINARY naming no file: they do not run the binary named"
fi

TINTPAIR_BINARY=$binary "$e2e" --gtest_filter="$start:$pictures" || fail "the window tests failed on $binary"
