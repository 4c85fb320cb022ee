#include "ui/einstellungssicherung.h"

#include "persist/einstellungsdatei.h"

namespace sudlino {

namespace {
void aktualisierungstimer(const Einstellungen& einst, Zeitgeber& zeit, bool auchStoppen) {
    for (auto [zeile, timer] : {std::pair{EZ::USB, &zeit.USB_Update_Tmr}, std::pair{EZ::BATCH, &zeit.Batch_Update_Tmr}}) {
        if (einst.flag(zeile)) timer->starten();
        else if (auchStoppen) timer->stoppen();
    }
}
}  // namespace

bool EinstellungenEinlesen(std::string_view relativ, const Installation& inst, Einstellungen& einst,
                           Zeitgeber& zeit) {
    if (!EinstellungenLaden(inst.pfad(relativ), einst)) return false;
    aktualisierungstimer(einst, zeit, false);
    return true;
}

Einstellungssicherung::Einstellungssicherung(const Installation& inst, Einstellungen& einst, Zeitgeber& zeit,
                                             Anzeige& anzeige)
    : inst_(inst), einst_(einst), zeit_(zeit), anzeige_(anzeige) {
    anzeige_.verbergen(Fehlerfeld);
}

void Einstellungssicherung::speichern() {
    if (einst_.EinstellungenKorrupt) return;
    std::string grund;
    const bool ok = EinstellungenSpeichern(inst_.pfad(Setupdatei), einst_, &grund);
    aktualisierungstimer(einst_, zeit_, true);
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
