#!/bin/sh
# Startet eine andere Sensorsoftware, die die Temperaturdatei schreibt: hier Sensorlog
# (USB-Temperaturlogger), wenn es neben Sudlino oder im Suchpfad liegt. Eigene Software
# hier eintragen; sie soll die Temperatur als letztes Feld der letzten Zeile von
# Temperatur/log.txt (oder der eingestellten Datei) schreiben.
. "$(dirname "$0")/../digitemp/einstellung.sh"
if [ -x "$sudlino_verzeichnis/sensorlog" ]; then
  exec "$sudlino_verzeichnis/sensorlog"
fi
exec sensorlog
