#!/usr/bin/env bash
# Installs the Debian packages Sudlino needs to build, run, test, package and fuzz,
# if missing. Every package is named here: nothing is left to Recommends, and the
# names exist on Debian 12 (bookworm) and Debian 13 (trixie) alike. The clang
# runtime (sanitizers, libFuzzer) is the one that matches the release's clang.
set -euo pipefail

pakete=(
  # build
  g++ cmake ninja-build pkg-config file
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libsodium-dev libcurl4-openssl-dev libssl-dev libbrotli-dev libsqlite3-dev zlib1g-dev
  libpugixml-dev nlohmann-json3-dev libmosquitto-dev
  libftdi1-dev libhidapi-dev libx11-dev
  # run: fonts of the window and the printout, Qt's German dialogs, sound, DigiTemp
  fonts-dseg fonts-dejavu-core fonts-liberation qt6-translations-l10n
  qt6-qpa-plugins libqt6multimedia6 libqt6dbus6 digitemp
  # test and benchmark
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libqrencode-dev
  socat poppler-utils xvfb xauth openbox sqlite3 procps dbus-daemon mosquitto mosquitto-clients openssl
  chromium chromium-driver python3-selenium
  # package
  dpkg-dev desktop-file-utils groff-base
  # fuzz
  clang
)

als_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo DEBIAN_FRONTEND=noninteractive "$@"; fi
}

fehlt() {
  ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

aktualisiert=0
installiere() {
  local fehlend=()
  for p in "$@"; do fehlt "$p" && fehlend+=("$p"); done
  [ ${#fehlend[@]} -eq 0 ] && return 0
  echo "Installiere: ${fehlend[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ $aktualisiert -eq 0 ]; then
    als_root apt-get update -q
    aktualisiert=1
  fi
  als_root apt-get install -y -q --no-install-recommends "${fehlend[@]}"
}

installiere "${pakete[@]}"

# The sanitizer and libFuzzer runtime of the clang just installed (clang 14 on
# Debian 12, 19 on Debian 13).
clang_haupt=$(clang -dumpversion | cut -d. -f1)
installiere "libclang-rt-${clang_haupt}-dev"
