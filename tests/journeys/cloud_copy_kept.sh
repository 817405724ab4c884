#!/usr/bin/env bash
# Earns money after the save folder went to the cloud, quits before the next upload, and starts again: the cloud's
# older copy must not undo the win.
# Usage: cloud_copy_kept.sh DRIVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 journeys=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$driver" --data-dir "$data" --age 20 "$journeys/cloud_copy_kept_first.drive" >/dev/null
"$driver" --data-dir "$data" "$journeys/cloud_copy_kept_second.drive" >/dev/null
echo "the money won after the last upload is still there after the cloud's merge"
