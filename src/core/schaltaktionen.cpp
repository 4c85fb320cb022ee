#include "core/schaltaktionen.h"

namespace sudlino {

namespace {
constexpr uint32_t Dauerheizmarke = 9999998;  // TimerHAus in continuous (boil) heating
// Both timers of a reached target: the output stays off and no timer runs. A switch-off from
// outside (Pause) must not start the on-timer, or the resume would restart it and the output
// would cycle 1 s on / 1 s off at the target with the regulator seeing nothing to change.
constexpr uint32_t Zielmarke = 999;
}

Schaltaktionen::Schaltaktionen(Aktoren& aktoren, Anzeige& anzeige, Regeltimer& zeit, Einstellungen& einst)
    : aktoren_(aktoren), anzeige_(anzeige), zeit_(zeit), einst_(einst), einwerte_(einst, [](const Einstellungen& e) {
          std::array<int, 4> w{};
          for (Ausgang a : alleAusgaenge) {
              const int index = e.auswahlIndex(EZ::LPTRelais[static_cast<size_t>(a)]);
              w[static_cast<size_t>(a)] = index < 0 ? 1 : index + 1;
          }
          return w;
      }) {}

int Schaltaktionen::einwert(Ausgang a) const { return einwerte_()[static_cast<size_t>(a)]; }

std::string Schaltaktionen::relais4Name() const { return einst_.kopie().relais4; }

std::string Schaltaktionen::relais4Bild(bool ein) const {
    return "Graphics\\" + relais4Name() + (ein ? "-ein.bmp" : "-aus.bmp");
}

void Schaltaktionen::setze(Ausgang a, bool ein, const std::string& bild) {
    if (aktoren_.hand(a)) return;
    aktoren_[a] = ein ? einwert(a) : 0;
    static constexpr Steuer bilder[] = {Steuer::Image2, Steuer::Image3, Steuer::Image4, Steuer::Image6};
    anzeige_.setzeBild(bilder[static_cast<size_t>(a)], bild);
    relaisAusgabe();
}

void Schaltaktionen::HeizungEinschalten() {
    setze(Ausgang::Heizung, true,
          zeit_.TimerHAus.intervall() == Dauerheizmarke ? "Graphics\\Feuer-dauerein.bmp" : "Graphics\\Feuer-ein.bmp");
    zeit_.TimerHEin.stoppen();
    zeit_.TimerHAus.starten();
    // Counts uninterrupted heating; starting it again while it runs keeps the count.
    if (einst_.flag(EZ::HendiBreak)) zeit_.HendiTimer.starten();
}

void Schaltaktionen::HeizungAusschalten() {
    setze(Ausgang::Heizung, false, "Graphics\\Feuer-aus.bmp");
    zeit_.TimerHAus.stoppen();
    if (zeit_.TimerHEin.intervall() != Zielmarke) zeit_.TimerHEin.starten();
    zeit_.HendiTimer.stoppen();
}

void Schaltaktionen::KuehlungEinschalten() {
    setze(Ausgang::Pumpe, true, relais4Bild(true));
    zeit_.TimerKEin.stoppen();
    zeit_.TimerKAus.starten();
}

void Schaltaktionen::KuehlungAusschalten() {
    setze(Ausgang::Pumpe, false, relais4Bild(false));
    zeit_.TimerKAus.stoppen();
    if (zeit_.TimerKEin.intervall() != Zielmarke) zeit_.TimerKEin.starten();
}

void Schaltaktionen::RuehrwerkEinschalten() {
    setze(Ausgang::Ruehrwerk, true, "Graphics\\Ruehrwerk-ein.bmp");
    zeit_.TimerREin.stoppen();
    zeit_.TimerRAus.starten();
}

void Schaltaktionen::RuehrwerkAusschalten() {
    // "durchgehend AN": the stirrer stays on while the heater is on.
    const bool bleibtAn = einst_.flag(EZ::RuehrwerkDurchgehend) && aktoren_.ein(Ausgang::Heizung);
    if (!bleibtAn) setze(Ausgang::Ruehrwerk, false, "Graphics\\Ruehrwerk-aus.bmp");
    zeit_.TimerRAus.stoppen();
    zeit_.TimerREin.starten();
}

void Schaltaktionen::AlarmEinschalten() {
    if (!aktoren_.hand(Ausgang::Alarm)) {
        setze(Ausgang::Alarm, true, "Graphics\\Alarm-ein.bmp");
        alarmton(true);
    }
    zeit_.TimerAEin.stoppen();
    zeit_.TimerAAus.starten();
}

void Schaltaktionen::AlarmAusschalten() {
    if (!aktoren_.hand(Ausgang::Alarm)) {
        setze(Ausgang::Alarm, false, "Graphics\\Alarm-aus.bmp");
        alarmton(false);
    }
    zeit_.TimerAAus.stoppen();
    zeit_.TimerAEin.starten();
}

}  // namespace sudlino
