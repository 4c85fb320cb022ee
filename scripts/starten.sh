#!/usr/bin/env bash
# Installs what is missing, builds Sudlino and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDLINO_TESTS=OFF -DSUDLINO_BENCH=OFF
# Every program the README uses.
cmake --build build --target sudlino sudlino-sim sudlino-kbh sudlino-arduino sensorlog
exec ./build/bin/sudlino "$@"
