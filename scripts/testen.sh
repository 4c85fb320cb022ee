#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUDLINO_SANITIZE=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
# Two hundred seeded fault brews under the sanitizers: no invariant may break.
SIM=build-test/bin/sudlino-sim bash scripts/stoerungen.sh 200
# Every parser of outside input a few seconds under libFuzzer.
bash scripts/fuzzen.sh 5
