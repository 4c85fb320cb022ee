#!/usr/bin/env bash
# Proves the README on a fresh machine: a minimal Debian root (bookworm = Debian 12,
# trixie = Debian 13) made anew with mmdebstrap, a clone of this checkout's HEAD in it
# (no ../shared beside it), the README's two commands run there by an ordinary user
# with sudo, then the Debian package built there and installed with apt into a second
# fresh root, where the dry run and the window are started.
#
#   scripts/frische-maschine.sh [bookworm|trixie]
#
# One line per step with its time; at the first failure the step's last lines and
# exit 1. Needs root (mmdebstrap, chroot, mounts in a private mount namespace, so
# nothing stays mounted). Downloaded .deb files are kept in $SUDLINO_PAKETCACHE
# (default /var/cache/sudlino-frisch) to save time; the roots themselves are new
# every run and removed at the end ($SUDLINO_BEHALTEN=1 keeps them).
set -euo pipefail

release=${1:-bookworm}
case "$release" in
  bookworm|trixie) ;;
  *) echo "Aufruf: $0 [bookworm|trixie]" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=SUDLINO_PAKETCACHE,SUDLINO_BEHALTEN "$0" "$@"
fi

quelle=$(cd "$(dirname "$0")/.." && pwd)
cache=${SUDLINO_PAKETCACHE:-/var/cache/sudlino-frisch}/$release
arbeit=$(mktemp -d "/var/tmp/sudlino-frisch-$release.XXXXXX")
protokolle=$arbeit/protokolle
mkdir -p "$cache/partial" "$protokolle"
aufraeumen() {
  local code=$?
  if [ "${SUDLINO_BEHALTEN:-0}" = 1 ]; then
    echo "[$release] Wurzeln bleiben in $arbeit"
  elif [ $code -eq 0 ]; then
    rm -rf --one-file-system "$arbeit"
  else
    rm -rf --one-file-system "$arbeit/wurzel1" "$arbeit/wurzel2"
    echo "[$release] Protokolle in $protokolle"
  fi
}
trap aufraeumen EXIT

command -v mmdebstrap >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap >/dev/null \
    || { apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive \
         apt-get install -y -q --no-install-recommends mmdebstrap >/dev/null; }
}

# Runs a step, logging it to its own file; prints its time, or its last lines and ends.
schritt() {
  local name=$1; shift
  local log="$protokolle/$(echo "$name" | tr -c 'A-Za-z0-9\n' '-').log"
  local anfang=$SECONDS
  if "$@" >"$log" 2>&1; then
    printf '[%s] %-52s %5d s  ok\n' "$release" "$name" $((SECONDS - anfang))
  else
    printf '[%s] %-52s %5d s  FEHLER\n' "$release" "$name" $((SECONDS - anfang))
    tail -n 60 "$log" | sed "s/^/[$release]   /"
    exit 1
  fi
}

spiegel=(
  "deb http://deb.debian.org/debian $release main"
  "deb http://deb.debian.org/debian $release-updates main"
  "deb http://deb.debian.org/debian-security $release-security main"
)

# A minimal root with the packages named, a user "brauer" with sudo, and the files
# every installed Debian machine has (hosts for localhost).
neue_wurzel() {
  local w=$1 pakete=$2
  mmdebstrap --variant=minbase --include="$pakete" \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives/partial"' \
    --setup-hook="sync-in $cache /var/cache/apt/archives" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    --skip=cleanup/apt/cache \
    "$release" "$w" "${spiegel[@]}"
  printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' "$(hostname)" >"$w/etc/hosts"
  cp /etc/resolv.conf "$w/etc/resolv.conf"
  chroot "$w" useradd --create-home --shell /bin/bash brauer
  echo 'brauer ALL=(ALL) NOPASSWD: ALL' >"$w/etc/sudoers.d/brauer"
  chmod 0440 "$w/etc/sudoers.d/brauer"
}

# Runs a shell command in root $1 as brauer, in private mount and process namespaces
# (its processes are its own, and all of them end with it) with the kernel's file
# systems and the package cache bound in.
als_brauer() {
  local w=$1; shift
  unshare --mount --pid --fork --propagation private bash -c '
    w=$1; cache=$2; befehl=$3
    mount -t proc proc "$w/proc"
    mount --rbind /dev "$w/dev"
    mount --rbind /sys "$w/sys"
    mount -t tmpfs tmpfs "$w/tmp"
    mount --bind "$cache" "$w/var/cache/apt/archives"
    mkdir -p -m 0700 "$w/run/user/1000" && chroot "$w" chown brauer: /run/user/1000
    exec chroot "$w" /usr/sbin/runuser -u brauer -- /usr/bin/env -i \
      HOME=/home/brauer USER=brauer LOGNAME=brauer SHELL=/bin/bash LANG=C.UTF-8 \
      PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR=/run/user/1000 \
      bash -c "cd && $befehl"' _ "$w" "$cache" "$*"
}

# Starts a program offscreen in root $1 and checks that it still runs $2 seconds after
# its window came up and printed nothing but Qt's notes that there is no sound device
# (a brewery PC without one is no error) and the offscreen platform's own note; then
# ends it with TERM, which it must obey within 10 s. The rest of the line is the
# command. (procps, for pgrep, is the check's own need: both roots get it.)
laeuft_still() {
  local w=$1 sekunden=$2; shift 2
  cat >"$w/usr/local/bin/laeuft-still" <<'PRUEFUNG'
#!/bin/bash
sekunden=$1; shift
export QT_QPA_PLATFORM=offscreen
ausgabe=$(mktemp)
bash -c "$*" >"$ausgabe" 2>&1 &
pid=$!
command -v pgrep >/dev/null || { echo "pgrep fehlt"; exit 1; }
# a build before the window may take a while (an hour at most): the time counts from
# the window
for _ in $(seq 3600); do
  pgrep -x sudlino >/dev/null || ! kill -0 $pid 2>/dev/null && break
  sleep 1
done
sleep "$sekunden"
if ! pgrep -x sudlino >/dev/null; then
  cat "$ausgabe"; echo "sudlino läuft nach $sekunden s nicht mehr"; exit 1
fi
pkill -TERM -x sudlino
for _ in $(seq 1 10); do pgrep -x sudlino >/dev/null || break; sleep 1; done
if pgrep -x sudlino >/dev/null; then echo "sudlino endet nicht auf TERM"; exit 1; fi
wait $pid
cat "$ausgabe"
# what came after the build's last line
fremd=$(awk '/^\[[0-9]+\/[0-9]+\] |^ninja: /{ n = NR } { z[NR] = $0 }
             END { for (i = n + 1; i <= NR; i++) print z[i] }' "$ausgabe" |
        grep -v -E '^PulseAudioService: pa_context_connect|^No audio device detected|^qt\.multimedia\.|^This plugin does not support propagateSizeHints' || true)
if [ -n "$fremd" ]; then echo "--- ausgegeben:"; echo "$fremd"; exit 1; fi
PRUEFUNG
  chmod 0755 "$w/usr/local/bin/laeuft-still"
  als_brauer "$w" "laeuft-still $sekunden '$*'"
}

w1=$arbeit/wurzel1
w2=$arbeit/wurzel2

schritt "frische Wurzel (git, sudo, ca-certificates, procps)" neue_wurzel "$w1" git,sudo,ca-certificates,procps
klonen() {
  git clone -q --no-hardlinks "$quelle" "$w1/home/brauer/sudlino"
  chroot "$w1" chown -R brauer: /home/brauer/sudlino
  test ! -e "$w1/home/brauer/shared"
}
schritt "Klon von HEAD ohne ../shared" klonen
schritt "scripts/testen.sh" als_brauer "$w1" "cd ~/sudlino && scripts/testen.sh"
schritt "scripts/starten.sh (Fenster 30 s offscreen)" laeuft_still "$w1" 30 "cd ~/sudlino && scripts/starten.sh"
schritt "scripts/paket.sh" als_brauer "$w1" "cd ~/sudlino && scripts/paket.sh"
schritt "zweite frische Wurzel" neue_wurzel "$w2" sudo,ca-certificates,procps
paket_einlegen() {
  local deb
  deb=$(ls "$w1"/home/brauer/sudlino/build-paket/sudlino_*_amd64.deb)
  cp "$deb" "$w2/home/brauer/"
  chroot "$w2" chown brauer: "/home/brauer/$(basename "$deb")"
  als_brauer "$w2" "sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./sudlino_*_amd64.deb"
}
schritt "Paket mit apt installieren" paket_einlegen
schritt "sudlino-sim mit dem Beispielrezept" als_brauer "$w2" "
  sudlino-sim --rezept /usr/share/sudlino/Rezepte/Pils.rzt --kessel start=20 --aktion 0:start >spur.json
  tail -n 1 spur.json | grep -q '\"Zustand\":\"Beendet\"' && wc -l spur.json"
schritt "sudlino installiert (Fenster 10 s offscreen)" laeuft_still "$w2" 10 "sudlino"
echo "[$release] alles bestanden in $SECONDS s"
