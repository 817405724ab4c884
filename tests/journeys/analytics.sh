#!/usr/bin/env bash
# Plays analytics.drive on a fresh data folder and checks the analytics file, one JSON line an event: the age
# entered, the counts at start, then the skip, and each level passed followed by its new star total.
# Usage: analytics.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$driver" --data-dir "$data" "$journeys/analytics.drive" >/dev/null
log=$data/analytics.jsonl
events=$(sed -E 's/^\{"time":"[0-9T:-]+","event":"([a-z_]+)".*$/\1/' "$log" | tr '\n' ' ')
expected="coppa age amount_collectible_plank levels_complete_count levels_complete_count_space_event all_stars_count \
all_stars_count_space_event level_skiped level_passed all_stars_count level_passed all_stars_count "
if [[ "$events" != "$expected" ]]; then
  printf 'logged: %s\nwanted: %s\n' "$events" "$expected"
  exit 1
fi
for line in '"event":"coppa","params":{"enabled":"False"}' '"event":"level_skiped","params":{"level_number":1}' \
            '"event":"level_passed","params":{"roadmap":"Normal","level_number":1,' \
            '"event":"level_passed","params":{"roadmap":"Normal","level_number":2,'; do
  grep -qF "$line" "$log" || { echo "no $line in:"; cat "$log"; exit 1; }
done
echo "analytics: $events"
