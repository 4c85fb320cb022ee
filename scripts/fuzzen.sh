#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them for SECONDS (default 5),
# all at once; seeds come from fuzz/korpus/NAME where there are any. Exit 1 at the
# first target that finds a crash, a leak or a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-5}
bash scripts/abhaengigkeiten.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUDLINO_FUZZ=ON -DSUDLINO_TESTS=OFF -DSUDLINO_BENCH=OFF >/dev/null
cmake --build build-fuzz --target sudlino_fuzz
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
pids=()
namen=()
for ziel in build-fuzz/fuzz/fuzz_*; do
  [ -x "$ziel" ] || continue
  name=$(basename "$ziel")
  mkdir -p "$arbeit/$name"
  samen=()
  [ -d "fuzz/korpus/$name" ] && samen=("fuzz/korpus/$name")
  (cd "$arbeit" && exec "$OLDPWD/$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$arbeit/$name" "${samen[@]/#/$OLDPWD/}" >"$arbeit/$name.log" 2>&1) &
  pids+=($!)
  namen+=("$name")
done
fehler=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$arbeit/${namen[$i]}.log" | grep -o '[0-9]*$' || echo "?")
    echo "${namen[$i]}: ${runs} Läufe ohne Befund"
  else
    echo "${namen[$i]}: BEFUND" >&2
    tail -n 60 "$arbeit/${namen[$i]}.log" >&2
    fehler=1
  fi
done
exit $fehler
