#!/usr/bin/env bash
# Builds the release preset and starts the game; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target lunavessa
exec build/release/bin/lunavessa "$@"
