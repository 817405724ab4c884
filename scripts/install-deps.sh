#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only those that are missing.
# Usage: scripts/install-deps.sh [build|test]
set -euo pipefail

build_packages=(
  cmake ninja-build pkg-config ccache mold
  clang-19 libclang-rt-19-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-comfortaa
  libbox2d-dev libpolyclipping-dev
  libopenal-dev libvorbis-dev libtheora-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libcpp-httplib-dev libssl-dev libsqlite3-dev libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
test_packages=(clang-format-19 clang-tidy-19 python3 postgresql)

wanted=("${build_packages[@]}")
if [[ "${1:-build}" == "test" ]]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  echo "(through sudo, since this needs root)"
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
