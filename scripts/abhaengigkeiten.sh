#!/usr/bin/env bash
# Installs the Debian packages Sudlino needs to build, run and test, if missing.
set -euo pipefail

pakete=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libgl-dev
  fonts-dseg fonts-dejavu-core fonts-liberation
  libsodium-dev libcurl4-openssl-dev libsqlite3-dev
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  socat libftdi1-dev digitemp poppler-utils
  clang libclang-rt-14-dev
  libx11-dev xvfb
  libhidapi-dev
  dpkg-dev desktop-file-utils groff-base
)

fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done

if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi

echo "Installiere: ${fehlend[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${fehlend[@]}"
