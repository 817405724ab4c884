#!/usr/bin/env bash
# Two runs on one data folder, a day apart: the first wins a quest, the second finds three new quests, none done,
# and the coins the first run earned.
# Usage: quests_next_day.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first=$("$driver" --data-dir "$data" --age 20 --date 2026-03-01T12:00 "$journeys/quest_win.drive") ||
  { echo "$first"; exit 1; }
second=$("$driver" --data-dir "$data" --date 2026-03-02T09:00 - <<'SCRIPT'
expect screen IHomeScreen
expect text 40
# The next day's first arrival at home opens the quest list by itself.
expect popup IDailyQuestPopup
expect text Level 83
expect text Level 84
expect text Level 85
expect text Hours left: 15
tree
SCRIPT
) || { echo "$second"; exit 1; }
if grep -q '"Done!"' <<<"$second"; then
  echo "a quest of the first day still shows done on the second"
  exit 1
fi
echo "the next day brought three new quests and kept the coins"
