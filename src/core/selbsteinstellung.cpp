/*
 * Drives a relay experiment on the heater and stores the controller gains it yields. A click leads
 * to beginnen, which creates the experiment; from then on a one-second timer feeds each reading to
 * it and passes its answer to the heater. The existence of versuch_ is the running state. Both
 * ways out destroy it before beendet is raised, but only enden also switches the outputs off.
 */
#include "core/selbsteinstellung.h"

#include <cmath>

#include "base/zahltext.h"

namespace sudlino {

namespace {

// Rests count from 1. NAN stands for "no rest chosen", which beginnen tells apart with isfinite.
double ersteRastSoll(const Rastplan& plan) {
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        if (plan[n].Rastwahl) return plan[n].solltempZahl();
    return NAN;
}

}  // namespace

Selbsteinstellung::Selbsteinstellung(Schleife& schleife, Regelung& regelung, Einstellungen& einst,
                                     const Brauprozess& bp, const Messwerte& mw, const Rastplan& plan,
                                     Anzeige& anzeige, Meldungen& meldungen, Steuerbefehle& befehle)
    : TimerSelbst(schleife, "TimerSelbst", 1000, false), regelung_(regelung), einst_(einst), bp_(bp), mw_(mw),
      plan_(plan), anzeige_(anzeige), meldungen_(meldungen) {
    TimerSelbst.setzeHandler([this] { sekunde(); });
    befehle.beiKlick(Steuer::ButtonPidSelbst, [this] { beginnen(); });
}

void Selbsteinstellung::zeigen(const std::string& text) { anzeige_.setzeText(Steuer::LabelPidSelbst, text); }

void Selbsteinstellung::beginnen() {
    if (laeuft()) return;
    // A paused brew is refused as well, since only Beendet passes.
    if (bp_.zustand != Zustand::Beendet) {
        meldungen_.hinweis(SelbstLaeuftNichtText);
        return;
    }
    const double soll = ersteRastSoll(plan_);
    if (!std::isfinite(soll)) {
        meldungen_.hinweis(SelbstOhneRastText);
        return;
    }
    // Cleared only once a new experiment really begins; a refused click keeps the last result.
    ergebnis_.reset();
    versuch_ = std::make_unique<Relaisversuch>(soll, regelung_.heiz.pidwerte());
    ungueltig_ = 0;
    // The stirrer runs throughout, as in a brew: unstirred the sensor lags behind the mash.
    auto& z = regelung_.zeit;
    // Both intervals are set before the switch action, because that action starts TimerRAus as its
    // partner.
    z.TimerREin.setzeIntervall(Heizmarke::Ein);
    z.TimerRAus.setzeIntervall(Heizmarke::Nie);
    regelung_.schalt.RuehrwerkEinschalten();
    TimerSelbst.starten();
    zeigen("Selbst einstellen: Heizen auf " + festkomma(soll, 1) + " °C …");
}

void Selbsteinstellung::sekunde() {
    if (!versuch_) return;
    // Counts invalid seconds in a row; one valid reading resets it. With a limit of 30 the 31st
    // ends the experiment.
    ungueltig_ = mw_.Messwertgueltig ? 0 : ungueltig_ + 1;
    if (ungueltig_ > Ungueltighoechstens) return enden("Selbst einstellen abgebrochen: kein gültiger Messwert.");
    // With a target of 63 °C this ends the run above 68 °C. It is tested before the experiment is
    // asked for its next heater state.
    if (mw_.Messwertgueltig && mw_.Isttemperatur > versuch_->soll() + Durchgehen)
        return enden("Selbst einstellen abgebrochen: die Temperatur steigt über das Ziel hinaus.");
    const bool ein = versuch_->sekunde(mw_.Isttemperatur, mw_.Messwertgueltig);
    if (versuch_->gescheitert())
        return enden("Selbst einstellen abgebrochen: der Kessel schwingt nicht (Heizung angeschlossen?).");
    if (const auto& r = versuch_->ergebnis()) {
        ergebnis_ = r;
        const auto ganz = [](double x) { return std::to_string(std::lround(x)); };
        // The settings hold whole numbers, so the gain is stored in hundredths: kp 0.254 becomes
        // "25".
        einst_.setzeWert(EZ::PidKp, ganz(r->werte.kp * 100));
        einst_.setzeWert(EZ::PidNachstellzeit, ganz(r->werte.nachstellzeit));
        einst_.setzeWert(EZ::PidVorhaltezeit, ganz(r->werte.vorhaltezeit));
        return enden("Eingestellt: Verstärkung " + ganz(r->werte.kp * 100) + " % je K, Nachstellzeit " +
                     ganz(r->werte.nachstellzeit) + " s, Vorhaltezeit " + ganz(r->werte.vorhaltezeit) + " s.");
    }
    // Reached only while the experiment goes on; every ending above has returned, so the heater is
    // not switched on again after enden.
    regelung_.heiz.selbstSchalten(ein);
    if (versuch_->schwingungen() > 0)
        zeigen("Selbst einstellen: Schwingung " + std::to_string(versuch_->schwingungen()) + " von " +
               std::to_string(Relaisversuch::Schwingungen) + " …");
}

// Stop and the program's end have switched every output off already; Start takes the
// heater and the stirrer over as they are.
void Selbsteinstellung::abbrechen(const char* grund) {
    if (!laeuft()) return;
    TimerSelbst.stoppen();
    // From here laeuft() is false, so a listener of beendet already sees the experiment as over.
    versuch_.reset();
    zeigen(std::string("Selbst einstellen abgebrochen: ") + grund + ".");
    beendet();
}

void Selbsteinstellung::enden(const std::string& text) {
    TimerSelbst.stoppen();
    // Destroys the experiment that sekunde works on, which is why sekunde returns directly after
    // each call of enden.
    versuch_.reset();
    regelung_.schalt.HeizungAusschalten();
    regelung_.schalt.RuehrwerkAusschalten();
    regelung_.stoppen();  // no partner timer may switch on later
    zeigen(text);
    beendet();
}

}  // namespace sudlino
