#!/usr/bin/env bash
# The seeded fault brews of the dry run: seeds ERSTER … ERSTER+ANZAHL-1 (ERSTER default 1),
# run in parallel on every core (JOBS: at most so many at once). Each seed's trace is dropped; a seed that breaks an
# invariant is shown with its text (replay it with `sudlino-sim --stoerungen SEED`), and
# so is one that ends otherwise (a crash, a sanitizer report).
# SIM: the dry run to use (default build/bin/sudlino-sim).
# Exit 0 when every seed held, 1 otherwise, 2 without a dry run.
set -euo pipefail
cd "$(dirname "$0")/.."
anzahl=${1:?Aufruf: scripts/stoerungen.sh ANZAHL [ERSTER]}
erster=${2:-1}
sim=${SIM:-build/bin/sudlino-sim}
jobs=${JOBS:-$(nproc)}
if [ ! -x "$sim" ]; then
  echo "stoerungen.sh: kein ausführbares $sim (SIM=PFAD setzen oder zuerst bauen)" >&2
  exit 2
fi
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
beginn=$(date +%s%N)
seq "$erster" $((erster + anzahl - 1)) | xargs -P "$jobs" -n 1 sh -c \
  '"$1" --stoerungen "$3" >/dev/null 2>"$2/$3.err"; echo $? >"$2/$3.rc"' _ "$sim" "$arbeit"
dauer=$(( ($(date +%s%N) - beginn) / 1000000 ))
# A seed whose only violation is an event's wall-clock wait may have met a loaded machine
# (other builds, an fsync queued behind theirs) rather than a blocking call of the
# program: it runs once more alone, and only a wait that comes again counts.
nur_wartezeit() {
  [ -s "$1" ] && ! grep -v -q -E 'wartete [0-9.]+ ms \(Wanduhr\)$' "$1"
}
unter_last=0
for rc in "$arbeit"/*.rc; do
  samen=$(basename "$rc" .rc)
  if [ "$(cat "$rc")" = 3 ] && nur_wartezeit "$arbeit/$samen.err"; then
    if "$sim" --stoerungen "$samen" >/dev/null 2>"$arbeit/$samen.err"; then
      echo 0 >"$rc"
      unter_last=$((unter_last + 1))
    else
      echo $? >"$rc"
    fi
  fi
done
verletzt=0
andere=0
for rc in "$arbeit"/*.rc; do
  samen=$(basename "$rc" .rc)
  code=$(cat "$rc")
  case "$code" in
    0) ;;
    3) verletzt=$((verletzt + 1)); cat "$arbeit/$samen.err" >&2 ;;
    *) andere=$((andere + 1)); echo "Samen $samen: Rückgabe $code" >&2; tail -n 30 "$arbeit/$samen.err" >&2 ;;
  esac
done
echo "$anzahl Samen ab $erster in $((dauer / 1000)).$(printf '%03d' $((dauer % 1000))) s mit $jobs Läufen zugleich: $verletzt Verletzungen, $andere andere Abbrüche"
[ "$unter_last" -eq 0 ] || echo "($unter_last Samen warteten nur unter Last zu lange: allein wiederholt hielten sie)"
[ "$verletzt" -eq 0 ] && [ "$andere" -eq 0 ]
