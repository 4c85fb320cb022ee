#!/bin/sh
# Misst alle 5 Sekunden Sensor 0 über DigiTemp, am COM-Port der Gruppe "Digitemp
# Steuerung", bis Sudlino endet (Sudlino beendet dieses Skript dann selbst).
. "$(dirname "$0")/../digitemp/einstellung.sh"
port=$(portnummer "$(einstellung 100)")
while :; do
  "$sudlino_verzeichnis/digitemp/digitemp_one.sh" "${port:-1}" 0
  sleep 5
done
