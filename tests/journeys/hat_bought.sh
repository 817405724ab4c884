#!/usr/bin/env bash
# Buys a hat with money earned in levels, then starts the game again on the same data folder and finds it worn.
# Usage: hat_bought.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$driver" --data-dir "$data" --age 20 "$journeys/hat_bought_first.drive" >/dev/null
"$driver" --data-dir "$data" "$journeys/hat_bought_second.drive" >/dev/null
echo "the hat bought in the first run is worn in the second"
