#!/usr/bin/env bash
# Plays one script twice with the same seed and checks that both runs end with every object in the same place.
# Usage: same_twice.sh DRIVER SCENE SCRIPT
set -euo pipefail
driver=$1 scene=$2 script=$3
first=$("$driver" --seed 7 --scene "$scene" "$script")
second=$("$driver" --seed 7 --scene "$scene" "$script")
if [[ "$first" != "$second" ]]; then
  diff <(echo "$first") <(echo "$second") | head -20
  echo "the two runs differ"
  exit 1
fi
grep -q "^  Line (" <<<"$first" || { echo "no line in the tree"; exit 1; }
echo "both runs agree"
