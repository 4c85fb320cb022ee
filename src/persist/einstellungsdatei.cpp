#include "persist/einstellungsdatei.h"

#include "base/feldleser.h"
#include "base/textdatei.h"

namespace sudlino {

namespace {
bool liesAlle(const std::filesystem::path& pfad, Einstellungen& einst) {
    const auto zeilen = leseZeilen(pfad);
    if (!zeilen) return false;
    for (int n = 1; n <= Einstellungszeilen; ++n) {
        if (static_cast<size_t>(n) > zeilen->size()) return false;
        const auto wert = letztesFeld((*zeilen)[static_cast<size_t>(n - 1)]);
        if (!wert || !einst.anwenden(n, *wert)) return false;
    }
    return einst.nachLetzterZeile();
}
}  // namespace

bool EinstellungenLaden(const std::filesystem::path& pfad, Einstellungen& einst) {
    einst.EinstellungenKorrupt = false;
    einst.EinstellungenKorrupt = !liesAlle(pfad, einst);
    return !einst.EinstellungenKorrupt;
}

std::vector<std::string> einstellungszeilen(const Einstellungen& einst) {
    std::vector<std::string> z;
    z.reserve(Einstellungszeilen);
    for (const auto& def : einstellungstabelle()) z.push_back(std::string(def.schluessel) + ";" + einst.dateiwert(def.zeile));
    return z;
}

bool EinstellungenSpeichern(const std::filesystem::path& pfad, Einstellungen& einst, std::string* fehler) {
    const bool ok = schreibeZeilen(pfad, einstellungszeilen(einst), fehler);
    einst.arbeitskopienAuffrischen();
    return ok;
}

}  // namespace sudlino
