# Gemeinsam für die DigiTemp-Skripte: liest einen Wert aus Setup/Setup.txt.
# "einstellung N" gibt den Wert der Zeile N aus (der Text nach dem letzten ";",
# Windows-1252 nach UTF-8, "€€€" als Leerzeichen).
sudlino_verzeichnis=$(cd "$(dirname "$0")/.." && pwd)

einstellung() {
  sed -n "${1}p" "$sudlino_verzeichnis/Setup/Setup.txt" 2>/dev/null | tr -d '\r' |
    sed 's/.*;//' | iconv -f CP1252 -t UTF-8 2>/dev/null | sed 's/€€€/ /g'
}

# "COM3" → 3, ein Gerätepfad bleibt, wie er ist.
portnummer() {
  case "$1" in
    COM*) echo "${1#COM}" ;;
    *) echo "$1" ;;
  esac
}
