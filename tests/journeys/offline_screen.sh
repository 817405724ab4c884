#!/usr/bin/env bash
# The game on a real server: stopping the server brings up the offline screen at the next check, and starting it
# again takes the screen away, after which the game answers touches as before. The driver runs on a virtual clock as
# fast as it can, so it is held still while the server goes down or comes up.
# Usage: offline_screen.sh DRIVER SERVER [PICTURES_FOLDER]
set -euo pipefail
driver=$1 server=$2 pictures=${3:-}
work=$(mktemp -d)
driver_pid=''
cleanup() {
  [[ -n $driver_pid ]] && kill -CONT "$driver_pid" 2>/dev/null && kill "$driver_pid" 2>/dev/null
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/server.sh"
# Waits for the driver to write the picture $1, then holds the driver still.
hold_driver_at() {
  for _ in $(seq 3000); do
    if [[ -s $1 ]]; then
      kill -STOP "$driver_pid"
      return 0
    fi
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.005
  done
  echo "the driver never reached $(basename "$1"):"
  cat "$work/drive.out"
  exit 1
}

start_server 127.0.0.1:0
address=${url#http://}
cat >"$work/offline.drive" <<SCRIPT
expect screen IHomeScreen
# The first arrival's notices go first.
expect popup IJungleEventPopup
tap BackButton
expect popup IImageNotificationPopup
tap ConfirmButton
expect popup none
screenshot $work/online.png
expect text No connection
screenshot $work/offline.png
# The offline screen swallows touches: the button can be pressed only once the screen has gone.
tap SettingsButton
expect screen ISettingsScreen
SCRIPT
"$driver" --age 20 --data-dir "$work/data" --server "$url" "$work/offline.drive" >"$work/drive.out" 2>&1 &
driver_pid=$!

hold_driver_at "$work/online.png"
stop_server
kill -CONT "$driver_pid"

hold_driver_at "$work/offline.png"
start_server "$address"
kill -CONT "$driver_pid"

status=0
wait "$driver_pid" || status=$?
driver_pid=''
if [[ -n $pictures ]]; then
  cp "$work/online.png" "$work/offline.png" "$pictures/"
fi
if ((status != 0)); then
  cat "$work/drive.out"
  exit 1
fi
echo "the offline screen came with the server's stop and went with its start"
