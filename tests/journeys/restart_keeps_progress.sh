#!/usr/bin/env bash
# Plays two runs on one data folder and checks that the second finds what the first left: the money and the
# level reached (checked by the second script) and the music switch (its knob stands where the first run left it).
# Usage: restart_keeps_progress.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first=$("$driver" --data-dir "$data" --age 20 "$journeys/restart_first.drive") || { echo "$first"; exit 1; }
second=$("$driver" --data-dir "$data" "$journeys/restart_second.drive") || { echo "$second"; exit 1; }
knob() { grep -E '^ *MusicToggleKnob ' <<<"$1"; }
fresh=$("$driver" --age 20 - <<<$'expect popup IJungleEventPopup\ntap BackButton\nexpect popup IImageNotificationPopup\ntap ConfirmButton\nexpect popup none\ntap SettingsButton\nexpect screen ISettingsScreen\nwait 1\ntree')
if [[ "$(knob "$first")" != "$(knob "$second")" || "$(knob "$first")" == "$(knob "$fresh")" ]]; then
  printf 'the music switch was not kept:\n  first run  %s\n  second run %s\n  fresh      %s\n' \
    "$(knob "$first")" "$(knob "$second")" "$(knob "$fresh")"
  exit 1
fi
echo "the second run found the first run's progress, money and settings"
