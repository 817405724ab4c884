#!/usr/bin/env bash
# Builds the listings benchmark on the release preset and runs it on SQLite and on a throw-away PostgreSQL
# cluster (the one the tests use). Arguments go on to the benchmark, e.g. --sizes 1000,100000.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target lunavessa-bench-listings
state=$(mktemp -d)
trap 'tests/online/postgres_cluster.sh stop "$state"; rm -rf "$state"' EXIT
tests/online/postgres_cluster.sh start "$state"
url=$(cat "$state/url")
postgres=()
if [[ "$url" == postgresql://* ]]; then
  postgres=(--postgres "$url")
else
  echo "Measuring SQLite only: $url" >&2
fi
build/release/bin/lunavessa-bench-listings "${postgres[@]}" --benchmark_color=false "$@"
