#include "core/ueberwachung.h"

namespace sudlino {

Ueberwachung::Ueberwachung(Schleife& schleife, Brauprozess& bp, const Messwerte& mw, const Aktoren& aktoren,
                           Einstellungen& einst, Regelung& regelung, Meldungen& meldungen, Prozess& prozess,
                           Brauerruf& brauerruf)
    : Ueberwachungstimer(schleife, "Ueberwachungstimer", 60000, true),
      bp_(bp), mw_(mw), aktoren_(aktoren), einst_(einst), schalt_(regelung.schalt), zeit_(regelung.zeit),
      meldungen_(meldungen), prozess_(prozess), brauerruf_(brauerruf),
      unterschwingung_(einst, [](const Einstellungen& e) { return grenze(e, EZ::Unterschwingungstemperatur); }),
      ueberschwingung_(einst, [](const Einstellungen& e) { return grenze(e, EZ::Ueberschwingungstemperatur); }) {
    Ueberwachungstimer.setzeHandler([this] { Sensorpruefung(); });
    prozess.haken.heizungsUeberwachung.verbinden([this] { Heizungsueberwachung(); });
}

// The drop-down entry position / 10 K; with no entry selected the default 3.0 K, so the
// check does not fire on every tick.
double Ueberwachung::grenze(const Einstellungen& einst, int zeile) {
    const int index = einst.auswahlIndex(zeile);
    return (index < 0 ? 30 : index) / 10.0;
}

void Ueberwachung::warnen(const char* text, int schalterzeile, const std::function<void()>& nachStart) {
    warnungOffen_ = true;
    gewarnt(text);
    prozess_.Pause();
    schalt_.AlarmEinschalten();
    if (meldungen_.rueckfrage(text, Dialogart::Warnung, {"Ok", "Abbruch"}, 320, 250) == Ergebnis::Abbruch)
        einst_.setzeFlag(schalterzeile, false);
    // Resume only our own pause: a stop meanwhile (remote) must not start a new brew.
    if (bp_.zustand == Zustand::Pausiert) prozess_.Start();
    if (nachStart) nachStart();
    schalt_.AlarmAusschalten();
    zeit_.TimerAEin.stoppen();
    zeit_.TimerAAus.stoppen();
    warnungOffen_ = false;
}

void Ueberwachung::Heizungsueberwachung() {
    // Not in the ticks that Start runs before the state is Laeuft: a warning there would
    // pause nothing and start the process again from inside its own start.
    if (bp_.zustand != Zustand::Laeuft || warnungOffen_) return;
    if (!einst_.flag(EZ::HeizungUeberwachen)) return;
    // Read afresh after a warning: the kettle has gone on warming or cooling meanwhile.
    const double& ist = mw_.Isttemperatur;

    einZaehler_ = aktoren_.ein(Ausgang::Heizung) ? einZaehler_ + 1 : 0;
    if (einZaehler_ == 1) {
        einReferenz_ = ist;
    } else if (einZaehler_ > 1) {
        if (ist < einReferenz_ - unterschwingung_()) {
            einZaehler_ = 0;
            warnen(AusfallText, EZ::HeizungUeberwachen);
        }
        if (ist > einReferenz_) einReferenz_ = ist;
    }

    if (!einst_.flag(EZ::HeizungUeberwachen)) return;
    ausZaehler_ = aktoren_.ein(Ausgang::Heizung) ? 0 : ausZaehler_ + 1;
    if (ausZaehler_ == 1) {
        ausReferenz_ = ist;
    } else if (ausZaehler_ > 1) {
        if (ist > ausReferenz_ + ueberschwingung_()) {
            ausZaehler_ = 0;
            warnen(DurchheizText, EZ::HeizungUeberwachen);
        }
        if (ist < ausReferenz_) ausReferenz_ = ist;
    }
}

std::string Ueberwachung::neuesterMesswert() const {
    // The Arduino link does not go through the file; its readings are counted instead.
    if (temperaturquelle() == Temperaturmessung::Arduino)
        return "ARDUINO " + std::to_string(arduinoMesswerte_);
    return letzteTemperaturzeile();
}

void Ueberwachung::Sensorpruefung() {
    // Held while a brewer call or a warning is open; the next check after it compares
    // with the reading seen before.
    if (brauerruf_.dialogOffen() || warnungOffen_) return;
    if (bp_.zustand != Zustand::Laeuft || !einst_.flag(EZ::Sensorueberwachung) || simulation()) return;
    if (neuesterMesswert() == zuletztGesehen_) {
        brauerruf_.MessageTimer.stoppen();  // no brewer call can open meanwhile
        warnen(SensorText, EZ::Sensorueberwachung, [this] { brauerruf_.MessageTimer.starten(); });
    }
    zuletztGesehen_ = neuesterMesswert();
}

}  // namespace sudlino
