#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, the driver's
# journeys among them, without a display or a sound device.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan "$@"
