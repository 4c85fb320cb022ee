#include "ui/einstellungssicherung.h"

#include "persist/einstellungsdatei.h"

namespace sudlino {

Einstellungssicherung::Einstellungssicherung(const Installation& inst, Einstellungen& einst, RelaisAusgabe& ausgabe,
                                             Anzeige& anzeige)
    : inst_(inst), einst_(einst), ausgabe_(ausgabe), anzeige_(anzeige) {
    anzeige_.verbergen(Fehlerfeld);
}

bool Einstellungssicherung::einlesen(std::string_view relativ) {
    if (!EinstellungenLaden(inst_.pfad(relativ), einst_)) return false;
    ausgabe_.aktualisierungAnpassen(false);
    for (const int zeile : {EZ::ArduinoPortTyp, EZ::DigitempTakt, EZ::Fensterfarbe})
        einst_.reagieren(zeile, Anlass::Gelesen);
    return true;
}

void Einstellungssicherung::speichern() {
    if (einst_.EinstellungenKorrupt) return;
    std::string grund;
    // The lines are made again only when a setting moved since.
    if (einst_.aenderungen() != zeilenStand_) {
        zeilen_ = einstellungszeilen(einst_);
        zeilenStand_ = einst_.aenderungen();
    }
    // A file that is on disk as last written, unchanged by anyone, is not written again:
    // the same guarantee without an fsync and a rename every second of a brewing day.
    const bool wieGeschrieben = stand_ && basis_ == inst_.basis() && zeilen_ == geschrieben_ &&
                                dateistand(pfad_) == stand_;
    bool ok = true;
    if (!wieGeschrieben) {
        basis_ = inst_.basis();
        pfad_ = inst_.pfad(Setupdatei);
        ok = schreibeZeilen(pfad_, zeilen_, &grund);
        geschrieben_ = ok ? zeilen_ : std::vector<std::string>();
        stand_ = ok ? dateistand(pfad_) : std::nullopt;
    }
    einst_.arbeitskopienAuffrischen();
    if (einst_.flag(EZ::Arduino)) arduinoAdresseAnwenden();
    ausgabe_.aktualisierungAnpassen(true);
    if (!ok && !gemeldet_) fehlerZeigen(grund);
    else if (ok && gemeldet_) fehlerVerbergen();
}

void Einstellungssicherung::fehlerZeigen(const std::string& grund) {
    std::string text = "Einstellungen können nicht gespeichert werden";
    if (!grund.empty()) text += ": " + grund;
    anzeige_.setzeText(Fehlerfeld, std::move(text));
    anzeige_.setzeFarbe(Fehlerfeld, Farbe::rgb(255, 0, 0));
    anzeige_.zeigen(Fehlerfeld);
    gemeldet_ = true;
}

void Einstellungssicherung::fehlerVerbergen() {
    anzeige_.verbergen(Fehlerfeld);
    gemeldet_ = false;
}

}  // namespace sudlino
