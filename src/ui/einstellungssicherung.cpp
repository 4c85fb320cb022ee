#include "ui/einstellungssicherung.h"

#include "persist/einstellungsdatei.h"

namespace sudlino {

Einstellungssicherung::Einstellungssicherung(const Installation& inst, Einstellungen& einst, RelaisAusgabe& ausgabe,
                                             Warnanzeige& warnungen)
    : inst_(inst), einst_(einst), ausgabe_(ausgabe), warnungen_(warnungen) {}

bool Einstellungssicherung::einlesen(std::string_view relativ) {
    if (!EinstellungenLaden(inst_.pfad(relativ), einst_, &lesefehler_)) return false;
    ausgabe_.aktualisierungAnpassen(false);
    for (const int zeile : {EZ::ArduinoPortTyp, EZ::DigitempTakt, EZ::Fensterfarbe})
        einst_.reagieren(zeile, Anlass::Gelesen);
    return true;
}

void Einstellungssicherung::speichern() {
    if (einst_.EinstellungenKorrupt) return;
    std::string grund;
    // The lines are made again only when a setting moved since, or while a password
    // waits for its key.
    if (einst_.aenderungen() != zeilenStand_ || einst_.passwoerterOffen()) {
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
        ok = schreiben(pfad_, zeilen_, &grund);
        geschrieben_ = ok ? zeilen_ : std::vector<std::string>();
        stand_ = ok ? dateistand(pfad_) : std::nullopt;
    }
    einst_.arbeitskopienAuffrischen();
    if (einst_.flag(EZ::Arduino)) arduinoAdresseAnwenden();
    ausgabe_.aktualisierungAnpassen(true);
    meldungenAuffrischen(ok, grund);
}

void Einstellungssicherung::meldungenAuffrischen(bool gespeichert, const std::string& grund) {
    // Told once: the first failure shows the reason, the following ones change nothing.
    if (gespeichert) {
        warnungen_.aufheben(Speichergrund);
    } else if (!warnungen_.gemeldet(Speichergrund)) {
        warnungen_.melden(Speichergrund,
                          "Einstellungen können nicht gespeichert werden" + (grund.empty() ? "" : ": " + grund));
    }
    if (!einst_.passwoerterOffen()) {
        warnungen_.aufheben(Passwortgrund);
    } else if (!warnungen_.gemeldet(Passwortgrund)) {
        const std::string warum = einst_.passwortSchutzfehler();
        warnungen_.melden(Passwortgrund,
                          "Passwörter können nicht geschützt gespeichert werden" + (warum.empty() ? "" : ": " + warum));
    }
}

}  // namespace sudlino
