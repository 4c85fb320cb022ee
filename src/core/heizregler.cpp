#include "core/heizregler.h"

#include <algorithm>

namespace sudlino {

namespace M = Heizmarke;

Heizregler::Heizregler(Regeltimer& zeit, Schaltaktionen& schalt, const Brauprozess& bp, const Messwerte& mw,
                       const Rastplan& plan, const Einstellungen& einst)
    : zeit_(zeit), schalt_(schalt), bp_(bp), mw_(mw), plan_(plan), einst_(einst),
      kochtemperatur_(einst, [](const Einstellungen& e) { return e.ganzzahl(EZ::Kochtemperatur, 99); }),
      pidwerte_(einst, [](const Einstellungen& e) {
          const PidWerte d;
          PidWerte w;
          w.kp = std::max(0, e.ganzzahl(EZ::PidKp, 150)) / 100.0;
          w.nachstellzeit = std::max(0, e.ganzzahl(EZ::PidNachstellzeit, 1500));
          w.vorhaltezeit = std::max(0, e.ganzzahl(EZ::PidVorhaltezeit, 20));
          w.gewichtung = std::clamp(e.ganzzahl(EZ::PidSollwertgewichtung, 100), 0, 100) / 100.0;
          w.fenster = std::clamp(e.ganzzahl(EZ::PidFenster, d.fenster), 1, 600);
          w.mindestzeit = std::clamp(e.ganzzahl(EZ::PidMindestschaltzeit, d.mindestzeit), 0, 600);
          return w;
      }) {}

// The PID's relay: the same markers as full heating and the gradient stop, so a return
// from manual control (0) switches at the next second and nothing switches twice.
void Heizregler::schalten(bool ein) {
    if (ein) {
        if (zeit_.TimerHEin.intervall() == M::Ein) return;
        setze(M::Ein, M::Nie);
        schalt_.HeizungEinschalten();
    } else {
        if (zeit_.TimerHEin.intervall() == M::Nie) return;
        setze(M::Nie, M::Ein);
        schalt_.HeizungAusschalten();
    }
}

void Heizregler::pidRegeln() {
    const PidWerte w = pidwerte_();
    schalten(pid_.schalten(w, pid_.anteil(w, mw_.Solltemperatur, mw_.Isttemperatur, mw_.Messwertgueltig)));
}

void Heizregler::setze(int64_t ein, int64_t aus) {
    zeit_.TimerHEin.setzeIntervall(ein);
    zeit_.TimerHAus.setzeIntervall(aus);
}

void Heizregler::vollheizen() {
    if (zeit_.TimerHEin.intervall() == M::Ein) return;
    setze(M::Ein, M::Nie);
    schalt_.HeizungEinschalten();
}

void Heizregler::pulsen() {
    const int64_t puls = int64_t{mw_.PulsEin} * 1000;
    const int64_t pause = int64_t{mw_.PulsAus} * 1000;
    // Same pause: the running cycle goes on; a new pulse width applies from the next restart.
    // Only a running cycle counts: the start values (1000 / 1000) and the 0 left by a return
    // from manual control would otherwise pass for a 1 s or 0 s pause and keep the heater off.
    // A cycle with pause 0 carries 800, never 0.
    const bool zyklusLaeuft = zeit_.TimerHEin.aktiv() || zeit_.TimerHAus.aktiv();
    if (pause != 0 && zeit_.TimerHEin.intervall() == pause && zyklusLaeuft) return;
    setze(pause, puls);
    if (pause == 0) {
        setze(M::OhnePause, M::Nie);  // the heater stays on in this band
    } else if (puls == 0) {
        setze(M::Nie, M::OhnePause);  // the heater stays off in this band
        schalt_.HeizungAusschalten();
        return;
    }
    schalt_.HeizungEinschalten();  // every pulse cycle begins with an on phase
}

void Heizregler::Regeln() {
    const double band = einst_.kopie().taktungstemperatur;
    double d = mw_.Solltemperatur - mw_.Isttemperatur;
    const bool rastphase = bp_.AktuelleRast > 0 && plan_[bp_.AktuelleRast].RastphaseBegonnen;
    // The hysteresis acts only after the target was reached and only once the rest's time runs.
    if (zeit_.TimerHEin.intervall() == M::Ziel && einst_.flag(EZ::HystereseVerwenden) && rastphase)
        d -= einst_.kopie().heizungshysterese;
    const double grenze =
        einst_.flag(EZ::GradientbegrenzteHeizung) ? einst_.kopie().ueberschwingungsdaempfung : 999.9;

    if (bp_.Heizungszwang == 1 || Hendipause) {
        setze(M::Nie, M::Ein);
        schalt_.HeizungAusschalten();
        return;
    }
    if (bp_.Heizungszwang == 2) {
        setze(M::Ein, M::Nie);
        schalt_.HeizungEinschalten();
        return;
    }
    if (mw_.Solltemperatur >= kochtemperatur_() && einst_.flag(EZ::DauerheizenKochen)) {
        if (zeit_.TimerHEin.intervall() != M::Ein) {
            setze(M::Ein, M::Dauerheizen);
            schalt_.HeizungEinschalten();
        }
        return;
    }
    if (einst_.flag(EZ::PidRegler)) {
        pidRegeln();
        return;
    }
    if (d > band) {
        vollheizen();
        return;
    }
    if (d > 0 && mw_.Gradient < grenze) {
        if (einst_.flag(EZ::GepulsteHeizung))
            pulsen();
        else
            vollheizen();
        return;
    }
    if (d > 0) {
        if (zeit_.TimerHEin.intervall() != M::Nie) {
            setze(M::Nie, M::Ein);
            schalt_.HeizungAusschalten();
        }
        return;
    }
    if (zeit_.TimerHEin.intervall() != M::Ziel) {
        setze(M::Ziel, M::Ziel);
        schalt_.HeizungAusschalten();
        zeit_.TimerHEin.stoppen();
    }
}

void Heizregler::HendiAbgelaufen() {
    Hendipause = true;
    zeit_.HendiBreakTimer.starten();
}

void Heizregler::HendiPauseEnde() {
    Hendipause = false;
    zeit_.HendiBreakTimer.stoppen();
}

Heizmodus Heizregler::modus() const {
    const int64_t ein = zeit_.TimerHEin.intervall(), aus = zeit_.TimerHAus.intervall();
    if (ein == 1000 && aus == 1000) return Heizmodus::Anfang;
    if (ein == M::Ein && aus == M::Dauerheizen) return Heizmodus::Dauerheizen;
    if ((ein == M::Ein || ein == M::OhnePause) && aus == M::Nie) return Heizmodus::Vollheizen;
    if (ein == M::Nie) return Heizmodus::Gradientstopp;
    if (ein == M::Ziel && aus == M::Ziel) return Heizmodus::ZielErreicht;
    if (ein > 0 && aus > 0) return Heizmodus::Pulsen;
    return Heizmodus::Unbekannt;
}

}  // namespace sudlino
