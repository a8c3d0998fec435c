#!/usr/bin/env bash
# The model tool's usage: --help prints it and succeeds; no command or an
# unknown one prints it as an error and fails with status 2.
#   check_model_cli.sh TOOL
set -uo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# expect STATUS STREAM ARGS...: the tool's status is STATUS and its usage is
# on STREAM (out or err), with nothing on the other.
expect() {
  local want=$1 stream=$2 status
  shift 2
  "$tool" "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
  local other=err
  [ "$stream" = out ] || other=out
  if [ "$status" -ne "$want" ]; then
    printf '%s %s: status %d, expected %d\n' "$tool" "$*" "$status" "$want" >&2
    failed=1
  fi
  if ! grep -q '^usage: tintpair_blend_model_cli COMMAND' "$scratch/$stream" || ! grep -q -- '--help' "$scratch/$stream"; then
    printf '%s %s: no usage on std%s:\n%s\n' "$tool" "$*" "$stream" "$(cat "$scratch/$stream")" >&2
    failed=1
  fi
  if [ "$stream" = out ] && [ -s "$scratch/$other" ]; then
    printf '%s %s: unexpected std%s:\n%s\n' "$tool" "$*" "$other" "$(cat "$scratch/$other")" >&2
    failed=1
  fi
}

expect 0 out --help
expect 0 out -h
expect 2 err
expect 2 err --helpme
exit "$failed"
