#!/usr/bin/env bash
# Runs a command and checks how it ended: expect_output.sh ok|fail PATTERN COMMAND...
# Passes when the exit status matches (zero for ok, non-zero for fail) and the output holds PATTERN (grep -E).
set -u
want=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
if [[ $want == ok && $status -ne 0 ]] || [[ $want == fail && $status -eq 0 ]]; then
  printf 'exit status %d, expected %s; output:\n%s\n' "$status" "$want" "$output"
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$output"; then
  printf 'output lacks /%s/:\n%s\n' "$pattern" "$output"
  exit 1
fi
