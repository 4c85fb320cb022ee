#!/usr/bin/env bash
# Seeded kills of the dry run: ANZAHL seeds (default 10000), in four groups at once, each
# a brew killed at a random second, started again after a random time away and answered
# at random. Needs the test build (TESTSIM, default build-test/tests/test_sim). Exit 1 when
# a seed broke a rule; SUDLINO_NEUSTART_SAMEN=N with the filter Neustart.EinSamen repeats one.
set -euo pipefail
cd "$(dirname "$0")/.."
anzahl=${1:-10000}
testsim=${TESTSIM:-build-test/tests/test_sim}
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
# A copy: a build meanwhile must not replace the program under the running groups.
cp "$testsim" "$arbeit/test_sim"
pids=()
for gruppe in 0 1 2 3; do
  SUDLINO_NEUSTARTS=$anzahl ASAN_OPTIONS=detect_leaks=0 nice -n 5 "$arbeit/test_sim" \
    --gtest_filter="Gruppe/Neustarts.KeinGetoeteterSudVerletztEineRegel/$gruppe" >"$arbeit/$gruppe.log" 2>&1 &
  pids+=($!)
done
fehler=0
for gruppe in 0 1 2 3; do
  wait "${pids[$gruppe]}" || fehler=1
  grep -E '^Samen|Verletzungen' "$arbeit/$gruppe.log" || true
done
exit $fehler
