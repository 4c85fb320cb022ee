#!/usr/bin/env bash
# Installs what is missing, builds Sudlino for release and makes the Debian package
# build-paket/sudlino_VERSION_amd64.deb (programs in /usr/bin, data in /usr/share/sudlino).
#   sudo apt install ./build-paket/sudlino_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build-paket -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUDLINO_TESTS=OFF -DSUDLINO_BENCH=OFF
cmake --build build-paket
rm -f build-paket/sudlino_*_amd64.deb
cpack --config build-paket/CPackConfig.cmake -B build-paket
ls build-paket/sudlino_*_amd64.deb
