#!/bin/sh
# Misst über DigiTemp mit allem, was die Gruppe "Digitemp Steuerung" einstellt: Port,
# Sensor, Meß-Takt und alte DigiTemp-Version. Jede Runde liest die Einstellungen neu,
# eine Änderung gilt also ab der nächsten Messung.
. "$(dirname "$0")/../digitemp/einstellung.sh"
while :; do
  port=$(portnummer "$(einstellung 100)")
  sensor=$(einstellung 102 | sed -n 's/^Sensor \([1-9]\)$/\1/p')
  ordner=digitemp
  [ "$(einstellung 103)" = 1 ] && ordner=digitemp17
  [ -n "$sensor" ] && "$sudlino_verzeichnis/$ordner/digitemp_one.sh" "${port:-1}" $((sensor - 1))
  case "$(einstellung 101)" in
    "10 Sekunde Takt") sleep 10 ;;
    "30 Sekunde Takt") sleep 30 ;;
    "60 Sekunde Takt") sleep 60 ;;
    "5 Minuten Takt") sleep 300 ;;
    "10 Minuten Takt") sleep 600 ;;
    "30 Minuten Takt") sleep 1800 ;;
    "60 Minuten Takt") sleep 3600 ;;
    *) sleep 5 ;;
  esac
done
