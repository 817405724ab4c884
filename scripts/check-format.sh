#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
[[ ${#files[@]} -eq 0 ]] && exit 0
clang-format-19 --dry-run --Werror "${files[@]}"
