#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, the driver's
# journeys among them, without a display or a sound device; then plays every level on the release build, on seeds
# kept apart from those the levels were made on, against the level targets, and makes a few made levels again.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
cmake --preset release >/dev/null
cmake --build --preset release --target lunavessa-levels
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null build/release/bin/lunavessa-levels check --seed 7001 --runs 3
# A few made levels are made again, to show that the maker still writes them as they stand.
SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null build/release/bin/lunavessa-levels make --verify \
  Normal/25 Normal/120 Normal/216 Space/30 Water/41 Jungle/48
