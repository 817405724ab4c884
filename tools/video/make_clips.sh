#!/bin/sh
# Records the game's sample clip with the driver and encodes it with the video maker:
#   tools/video/make_clips.sh            (after cmake --build build/release)
# It writes content/video/draw-line.ogv: a sleeping cat, one line drawn over its pit, and the bees
# bouncing off it, as a player would see it on a phone.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$root/build/release/bin"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
fps=15
script="$frames/record.drive"
{
    echo "wait 0.5"
    i=0
    shot() { i=$((i + 1)); printf 'screenshot %s/%04d.png\nwait %s\n' "$frames" "$i" "0.0667"; }
    n=0; while [ $n -lt 12 ]; do shot; n=$((n + 1)); done
    echo "stroke hint"
    n=0; while [ $n -lt 60 ]; do shot; n=$((n + 1)); done
} > "$script"
mkdir -p "$root/content/video"
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null "$bin/lunavessa-drive" --scene levels/Normal/3 --size 270x480 "$script"
"$bin/lunavessa-video" encode "$frames" "$root/content/video/draw-line.ogv" --fps $fps --quality 50
