#include "ui/einstellungssicherung.h"

#include "persist/einstellungsdatei.h"
#include "persist/zusatzdatei.h"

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

bool Einstellungssicherung::zusatzEinlesen() {
    if (ZusatzLaden(inst_.pfad(Zusatzdatei), einst_) != Zusatzstand::Fehlt) return !einst_.ZusatzKorrupt;
    einst_.ZusatzKorrupt = vorhanden(inst_.pfad(Zusatzsicherung));
    return !einst_.ZusatzKorrupt;
}

void Einstellungssicherung::zusatzZuruecksetzen() {
    for (const auto& def : zusatztabelle()) einst_.anwenden(def.zeile, def.initial);
    einst_.ZusatzKorrupt = false;
}

// A file that is on disk as last written, unchanged by anyone, is not written again: the
// same guarantee without an fsync and a rename every second of a brewing day.
bool Einstellungssicherung::dateiSpeichern(Datei& d, bool neuMachen, std::string& grund) {
    // The lines are compared only when they were made again.
    if (neuMachen || einst_.aenderungen() != d.zeilenStand) {
        d.zeilen = &d == &setup_ ? einstellungszeilen(einst_) : zusatzzeilen(einst_);
        d.zeilenStand = einst_.aenderungen();
        d.wieGeschrieben = d.zeilen == d.geschrieben;
    }
    if (d.stand && d.basis == inst_.basis() && d.wieGeschrieben) {
        if (++d.ohnePruefung < pruefabstand) return true;
        d.ohnePruefung = 0;
        if (dateistand(d.pfad) == d.stand) return true;
    }
    d.basis = inst_.basis();
    d.pfad = inst_.pfad(d.relativ);
    std::string warum;
    const bool ok = schreiben(d.pfad, d.zeilen, &warum);
    d.geschrieben = ok ? d.zeilen : std::vector<std::string>();
    d.wieGeschrieben = ok;
    d.ohnePruefung = 0;
    d.stand = ok ? dateistand(d.pfad) : std::nullopt;
    if (!ok && grund.empty()) grund = warum;
    return ok;
}

void Einstellungssicherung::speichern() {
    if (einst_.EinstellungenKorrupt) return;
    std::string grund;
    // The lines are made again only when a setting moved since, or while a password
    // waits for its key.
    bool ok = dateiSpeichern(setup_, einst_.passwoerterOffen(), grund);
    if (!einst_.ZusatzKorrupt) ok = dateiSpeichern(zusatz_, false, grund) && ok;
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
                          "Passwörter können nicht geschützt gespeichert werden, ein neues geht am Programmende verloren" +
                              (warum.empty() ? "" : ": " + warum));
    }
}

}  // namespace sudlino
