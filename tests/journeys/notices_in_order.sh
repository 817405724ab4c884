#!/usr/bin/env bash
# Three runs on one data folder: the first day's notices, the next day's quest list, and a later start that day,
# which shows nothing at all.
# Usage: notices_in_order.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first=$("$driver" --data-dir "$data" --age 20 --date 2026-03-10T12:00 "$journeys/notices_first_day.drive") ||
  { echo "$first"; exit 1; }
second=$("$driver" --data-dir "$data" --date 2026-03-11T09:00 "$journeys/notices_next_day.drive") ||
  { echo "$second"; exit 1; }
third=$("$driver" --data-dir "$data" --date 2026-03-11T18:00 - <<'SCRIPT'
expect screen IHomeScreen
wait 3
expect popup none
tap LevelsButton
expect screen IRoadmapsScreen
SCRIPT
) || { echo "$third"; exit 1; }
echo "the notices came in their order, each as often as it should"
