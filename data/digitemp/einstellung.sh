# Gemeinsam für die DigiTemp-Skripte: liest einen Wert aus Setup/Setup.txt.
# "einstellung N" gibt den Wert der Zeile N aus (der Text nach dem ersten ";",
# Windows-1252 nach UTF-8, "€€€" als Leerzeichen).
sudlino_verzeichnis=$(cd "$(dirname "$0")/.." && pwd)

einstellung() {
  # Erst umwandeln, dann zerlegen: Muster passen nur auf gültiges UTF-8.
  sed -n "${1}p" "$sudlino_verzeichnis/Setup/Setup.txt" 2>/dev/null | tr -d '\r' |
    iconv -f CP1252 -t UTF-8 2>/dev/null | sed 's/^[^;]*;//; s/€€€/ /g'
}

# "COM3" → 3, ein Gerätepfad bleibt, wie er ist.
portnummer() {
  case "$1" in
    COM*) echo "${1#COM}" ;;
    *) echo "$1" ;;
  esac
}
