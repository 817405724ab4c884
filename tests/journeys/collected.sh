#!/usr/bin/env bash
# Plays a script that prints the tree first and last, and checks that the named objects are in the first tree
# and gone from the last: collected items vanish.
# Usage: collected.sh DRIVER SCENE SCRIPT NAME...
set -euo pipefail
driver=$1 scene=$2 script=$3
shift 3
output=$("$driver" --scene "$scene" "$script")
first=$(awk '/^scene /{n++} n==1' <<<"$output")
last=$(awk -v total="$(grep -c '^scene ' <<<"$output")" '/^scene /{n++} n==total' <<<"$output")
for name in "$@"; do
  grep -q " $name (" <<<"$first" || { echo "$name is not shown at first"; exit 1; }
  if grep -q " $name (" <<<"$last"; then
    echo "$name is still shown at the end"
    exit 1
  fi
done
echo "collected: $*"
