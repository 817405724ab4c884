#!/usr/bin/env bash
# Two devices, one account, through a real server: what the first device earns, buys and wears reaches the second
# once it holds the first one's sign-in file, and the second goes on where the first left off.
# Usage: cloud_two_devices.sh DRIVER SERVER JOURNEYS_FOLDER
set -euo pipefail
driver=$1 server=$2 journeys=$3
work=$(mktemp -d)
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$journeys/server.sh"

start_server 127.0.0.1:0
run() {
  if ! "$driver" --server "$url" "$@" >"$work/drive.out" 2>&1; then
    cat "$work/drive.out"
    exit 1
  fi
}
run --data-dir "$work/first" --age 20 "$journeys/cloud_two_devices_first.drive"
mkdir "$work/second"
cp -p "$work/first/sign-in.key" "$work/second/"
run --data-dir "$work/second" --age 20 "$journeys/cloud_two_devices_second.drive"
run --data-dir "$work/second" "$journeys/cloud_two_devices_again.drive"
echo "the second device holds the first one's progress, money and hat, and goes on at the next level"
