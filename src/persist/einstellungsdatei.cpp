#include "persist/einstellungsdatei.h"

#include "base/feldleser.h"
#include "base/textdatei.h"

namespace sudlino {

namespace {
// The value of line n; nothing when it has none, or a NUL that would cut it.
std::optional<std::string> wertDerZeile(const std::vector<std::string>& zeilen, int n) {
    // n counts from 1 and must be at least 1, as line n is element n - 1.
    if (static_cast<size_t>(n) > zeilen.size()) return std::nullopt;
    const std::string& zeile = zeilen[static_cast<size_t>(n - 1)];
    if (zeile.find('\0') != std::string::npos) return std::nullopt;
    return letztesFeld(zeile);
}

bool liesAlle(const std::filesystem::path& pfad, Einstellungen& einst, Lesefehler* fehler) {
    const auto zeilen = leseZeilen(pfad, Einstellungsgrenze, fehler);
    if (!zeilen) return false;
    const auto ort = wertDerZeile(*zeilen, EZ::Installationsverzeichnis);
    if (!ort) return false;
    for (int n = EZ::Installationsverzeichnis + 1; n <= Einstellungszeilen; ++n) {
        const auto wert = wertDerZeile(*zeilen, n);
        if (!wert || !einst.anwenden(n, *wert, true)) return false;
    }
    return einst.nachLetzterZeile() && einst.anwenden(EZ::Installationsverzeichnis, *ort, true);
}
}  // namespace

bool EinstellungenLaden(const std::filesystem::path& pfad, Einstellungen& einst, Lesefehler* fehler) {
    einst.EinstellungenKorrupt = false;
    einst.EinstellungenKorrupt = !liesAlle(pfad, einst, fehler);
    return !einst.EinstellungenKorrupt;
}

std::vector<std::string> einstellungszeilen(const Einstellungen& einst) {
    std::vector<std::string> z;
    z.reserve(Einstellungszeilen);
    // A value the field reader would not give back as it is (";" as a relay) goes quoted.
    for (const auto& def : einstellungstabelle())
        z.push_back(std::string(def.schluessel) + ";" + alsLetztesFeld(einst.dateiwert(def.zeile)));
    return z;
}

bool EinstellungenSpeichern(const std::filesystem::path& pfad, Einstellungen& einst, std::string* fehler) {
    const bool ok = schreibeZeilen(pfad, einstellungszeilen(einst), fehler);
    // Runs after a failed write too, and only once the lines have been built from einst.
    einst.arbeitskopienAuffrischen();
    return ok;
}

}  // namespace sudlino
