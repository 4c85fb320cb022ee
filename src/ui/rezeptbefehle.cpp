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
    if (!StarteinstellungenSpeichern(pfad, s_.plan, s_.anzeige.text(Steuer::Button1), s_.anzeige.text(Steuer::Button31),
                                     Sensorstartwahl, Vorlaufzeit, &grund)) {
        schreibfehler("Settings", grund);
        return;
    }
    if (gab) s_.meldungen.rueckfrage("Settings wurden überschrieben!", Dialogart::Information, {"Ok"});
}

bool Rezeptbefehle::StarteinstellungenLaden() {
    const auto pfad = s_.inst.pfad(Starteinstellungsdatei);
    if (!vorhanden(pfad)) return false;
    const Starteinstellungen bisher{s_.anzeige.text(Steuer::Button1), s_.anzeige.text(Steuer::Button31), Sensorstartwahl,
                                    Vorlaufzeit};
    const auto e = sudlino::StarteinstellungenLaden(pfad, s_.plan, bisher);
    TypbilderZeigen(s_);
    s_.anzeige.setzeText(Steuer::Button1, e.werte.Alarmmodus);
    s_.anzeige.setzeText(Steuer::Button31, e.werte.Anzeigemodus);
    Sensorstartwahl = e.werte.Sensorstartwahl;
    Vorlaufzeit = e.werte.Vorlaufzeit;
    Anzeigeform(s_);
    return true;
}

void Anzeigeform(Sudlino& s) {
    const bool eta = s.anzeige.text(Steuer::Button31) == "ETA";
    s.anzeige.setzeSichtbar(Steuer::Panel5, eta);
    for (const Steuer name : {Steuer::Edit53, Steuer::Label60, Steuer::Gauge11}) s.anzeige.setzeSichtbar(name, !eta);
    s.prozess.Gesamtaktualisierung();
}

}  // namespace sudlino
