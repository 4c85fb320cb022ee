#include "ui/rezeptbefehle.h"

#include "base/installation.h"
#include "persist/rezeptdatei.h"
#include "ui/rasttypen.h"
#include "ui/sudlino.h"

namespace sudlino {

Dateianfrage Rezeptbefehle::anfrage(bool speichern, std::string titel) const {
    Dateianfrage a;
    a.speichern = speichern;
    a.titel = std::move(titel);
    a.ordner = ordner;
    return a;
}

// The old file stays when the new one cannot be written (atomic replace), so the
// brewer must hear of it: his recipe is not where he thinks it is.
void Rezeptbefehle::schreibfehler(const std::string& was, const std::string& grund) {
    std::string text = was + " konnte nicht gespeichert werden!";
    if (!grund.empty()) text += "\r" + grund;
    s_.meldungen.rueckfrage(text, Dialogart::Warnung, {"Ok"});
}

void Rezeptbefehle::Speichern() {
    const Dateianfrage a = anfrage(true, "Rezept speichern");
    const auto wahl = dialoge_->zeige(a);
    if (!wahl) return;
    const auto pfad = mitStandardendung(*wahl, a);
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!RezeptSpeichern(pfad, s_.plan, &grund)) {
        schreibfehler("Rezept", grund);
        return;
    }
    if (gab) s_.meldungen.rueckfrage("Rezept wurde überschrieben!", Dialogart::Information, {"Ok"});
    s_.Rezeptname = Rezeptname(pfad.generic_string());
    s_.titelSetzen();
}

void Rezeptbefehle::Laden() {
    const Dateianfrage a = anfrage(false, "Rezept laden");
    if (const auto wahl = dialoge_->zeige(a)) {
        const auto pfad = mitStandardendung(*wahl, a);
        const RezeptErgebnis e = RezeptLaden(pfad, s_.plan);
        TypbilderZeigen(s_);
        s_.Rezeptname = Rezeptname(pfad.generic_string());
        s_.titelSetzen();
        if (e.RezeptKorrupt) {
            s_.meldungen.rueckfrage("Rezept korrupt, Sandardrezept wird geladen", Dialogart::Information, {"Ja"});
            s_.Rezeptname = "noname";
            s_.titelSetzen();
            StarteinstellungenLaden();
        }
    }
    s_.prozess.haken.einstellansichtZeigen();
}

void Rezeptbefehle::SettingsSpeichern() {
    const auto pfad = s_.inst.pfad(Starteinstellungsdatei);
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!StarteinstellungenSpeichern(pfad, s_.plan, text(s_.brauerruf.modus()), text(s_.prozessansicht.modus()),
                                     Sensorstartwahl, Vorlaufzeit, &grund)) {
        schreibfehler("Settings", grund);
        return;
    }
    if (gab) s_.meldungen.rueckfrage("Settings wurden überschrieben!", Dialogart::Information, {"Ok"});
}

bool Rezeptbefehle::StarteinstellungenLaden() {
    const auto pfad = s_.inst.pfad(Starteinstellungsdatei);
    if (!vorhanden(pfad)) return false;
    const Starteinstellungen bisher{std::string(text(s_.brauerruf.modus())), std::string(text(s_.prozessansicht.modus())),
                                    Sensorstartwahl, Vorlaufzeit};
    const auto e = sudlino::StarteinstellungenLaden(pfad, s_.plan, bisher);
    TypbilderZeigen(s_);
    // The reader takes only known modes.
    if (const auto m = alarmmodus(e.werte.Alarmmodus)) s_.brauerruf.setzeModus(*m);
    s_.prozessansicht.setzeModus(anzeigemodus(e.werte.Anzeigemodus));
    Sensorstartwahl = e.werte.Sensorstartwahl;
    Vorlaufzeit = e.werte.Vorlaufzeit;
    s_.prozessansicht.anzeigeform();
    return true;
}

}  // namespace sudlino
